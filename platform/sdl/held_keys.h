// Inside the layer: the switch keys (Enter, F11) that were already down when a window was
// made, whose presses on it are repeats of that press, not new ones.
#pragma once

#include <SDL.h>

// A window was made: notes which switch keys the keyboard holds down now.
void held_keys_note_window(SDL_Window* window);
// Before and after the events of a frame are read: forgets the keys that the keyboard no
// longer holds (their releases can go to a window just destroyed, or none of ours).
// window is the program's window, or null while it has none.
void held_keys_refresh(SDL_Window* window);
// Whether a press of the key is the held key's own repeat.
bool held_keys_repeats(SDL_Keycode key);

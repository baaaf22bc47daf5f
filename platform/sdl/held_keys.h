// Inside the layer: the switch keys (Enter, F11) that were already down when a window was
// made, whose presses on it are repeats of that press, not new ones.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

// A window was made: notes which switch keys the keyboard holds down now.
void held_keys_note_window(SDL_Window* window);
// An event of the window system's own (SDL_SYSWMEVENT): a key let go there is forgotten,
// even where SDL, which saw no press of it on this window, says nothing.
void held_keys_event(const SDL_SysWMmsg* message);
// Once a frame: forgets the keys that the keyboard no longer holds, should a release have
// gone to no window of the program's.
void held_keys_refresh();
// Whether a press of the key is the held key's own repeat.
bool held_keys_repeats(SDL_Keycode key);

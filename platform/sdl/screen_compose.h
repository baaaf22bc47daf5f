// Inside the layer: the start of SDL's video system without the keyboard's compose table.
// SDL opens an input method as it starts, and on X11 without an input-method server that
// is Xlib's own, which parses the locale's whole compose file (half a megabyte for UTF-8,
// read a character at a time) before the first window can be made. The program takes
// keys, never composed text, so that table is never looked at.
#pragma once

// While one lives, and unless the user named a compose file, the compose file is an
// empty one; the environment is given back as it was when it ends.
class ComposeTableSkipped {
public:
    ComposeTableSkipped();
    ~ComposeTableSkipped();
    ComposeTableSkipped(const ComposeTableSkipped&) = delete;
    ComposeTableSkipped& operator=(const ComposeTableSkipped&) = delete;

private:
    bool set_ = false;
};

// The folder that frames are written into, held for the whole run, and the steps inside
// it that write a file and put it in the place of another in one step: readers see
// either the old file or the whole new one. Names given here are leaves, names within
// the held folder, so that moving or renaming the folder while a frame is written
// changes nothing.
#pragma once

// Holds the folder at path ("" for the working directory) in place of any held before.
// 0, or -1 with errno set.
int folder_hold(const char* path);

// A new file in the held folder that has no name at all yet, open for writing; -1 with
// errno set where the system or the folder's file system cannot make one.
int folder_create_unnamed();

// Gives the unnamed file open as fd the name leaf, which must not exist yet. 0, or -1
// with errno set (EEXIST when it does).
int folder_name_unnamed(int fd, const char* leaf);

// A new file named leaf, open for writing, with the usual permissions of a new file; -1
// with errno set (EEXIST when the name is taken).
int folder_create_named(const char* leaf);

// Renames from to to, replacing a file already named to. 0, or -1 with errno set.
int folder_replace(const char* from, const char* to);

// Renames from to to where no file is named to yet. 0, or -1 with errno set (EEXIST
// when to is taken).
int folder_move_new(const char* from, const char* to);

// Removes every regular file of the held folder, of the user's own, whose leaf ours
// accepts and that was last written more than age_seconds ago.
void folder_remove_stale(bool (*ours)(const char* leaf), long age_seconds);

// Removes leaf. Safe to call from a signal handler.
void folder_remove(const char* leaf);

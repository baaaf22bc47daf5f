// The temporary file that a frame is written into before it is renamed into place. It
// lies in the target's folder under a short name of its own (so every valid target name
// works), and it never outlives the program: a failure discards it, and SIGINT, SIGTERM
// or SIGHUP remove it before the program ends as the signal would end it.
#pragma once

#include <string>

// Installs the signal handlers that remove a pending temporary file. Call once, early.
void temp_file_guard_signals();

// Creates the temporary file for target and opens it for writing: a descriptor, or -1
// with errno set. At most one temporary file is pending at a time.
int temp_file_create(const std::string& target);

// Renames the pending file to target (replacing it); 0, or -1 with errno set and the
// file still pending.
int temp_file_commit(const std::string& target);

// Removes the pending file, if there is one.
void temp_file_discard();

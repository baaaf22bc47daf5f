// The file that a picture is written into before it takes its name. Where the system
// can, it has no name at all until it is complete; elsewhere it lies in the target's
// folder under a short temporary name of its own (so every valid target name works),
// which never outlives the program: a failure discards it, and the end signals remove it
// before the program ends as the signal would end it. A program killed outright cannot
// remove it, so the next run that writes into that folder removes the ones older than a
// minute. The target's folder is held open from one file to the next, so a folder moved
// during a sequence orphans nothing. One file is pending at a time, from one thread at a
// time.
#pragma once

#include <cstdio>
#include <string>

// Names the program's temporary files ".PROGRAM-XXXXXX" (".demo-render-XXXXXX" unless
// called); program has at most 16 characters. Call once, before the first file.
void temp_file_name_as(const char* program);

// Installs the signal handlers that remove a pending temporary file, and ignores SIGPIPE
// and SIGXFSZ so that a closed pipe or a file-size limit makes a write fail, and be
// reported, rather than end the program silently. Call once, early.
void temp_file_guard_signals();

// Creates the pending file for target and opens it for writing: a stream that this
// module owns, or null with errno set. At most one file is pending at a time.
std::FILE* temp_file_create(const std::string& target);

// Closes the pending stream and gives the file target's name, replacing any file of
// that name. 0, or -1 with errno set and the file discarded.
int temp_file_commit(const std::string& target);

// As temp_file_commit, but never replaces a file: where target is taken it gives -1 with
// errno EEXIST and keeps the complete file pending, so that another name can be tried.
int temp_file_commit_new(const std::string& target);

// Closes and removes the pending file, if there is one.
void temp_file_discard();

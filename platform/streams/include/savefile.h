// Saving a whole file safely: the bytes go to a temporary file beside the
// file they replace, which is flushed and renamed over it only when every
// byte was written. Used by the document streams and the profiles.
//
// The temporary file is named ".<name>.saving-<process id>-XXXXXX" in the
// folder of the file saved, so that it is recognisably what it is; one left
// behind by a process that no longer runs (a writer killed during its save)
// is removed by the next save of the same file. A path that is a symbolic
// link is saved into the file the link leads to, and the link is kept.
#pragma once

#include <string>

// Replaces the file's contents with bytes, keeping its permissions (a new
// file gets rw-r--r-- less the umask). On failure the file is as it was, no
// temporary file remains, and the result is the reason; on success it is
// empty.
std::string SaveFileReplacing(const std::string &path, const std::string &bytes);

// The file a save of path writes: path itself, or the end of the chain of
// symbolic links it starts.
std::string SaveTarget(const std::string &path);

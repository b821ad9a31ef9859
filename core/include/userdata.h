// The user's data folder: what the program writes for itself (workbook
// layouts, templates) goes there, because the folder the program is
// installed in may not be writable; what it reads it looks for there
// first, then beside the program.
#pragma once

#include <string>

// $XDG_DATA_HOME/bastra, else $HOME/.local/share/bastra (the XDG base
// directory rules); empty when neither variable is set.
std::string UserDataFolder();
// The folder of that name below the user's data folder, made when missing;
// empty when there is no user's data folder or it cannot be made.
std::string WritableDataFolder(const std::string &name);
// A file by its path relative to the data folders: the user's copy when it
// exists, else the one below programFolder (whether it exists or not).
std::string FindDataFile(const std::string &relative, const std::string &programFolder);
// A folder by its path relative to the data folders: the user's when it
// exists, else the one below programFolder.
std::string FindDataFolder(const std::string &relative, const std::string &programFolder);

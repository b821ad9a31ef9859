// The process's cache of parsed coefficient tables (coefftables.cpp).
#pragma once

// Forgets every parsed table, so that the next table object reads its file.
void ForgetParsedTables();

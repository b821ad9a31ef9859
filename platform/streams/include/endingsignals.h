// How a process ends when it is asked to by SIGTERM, SIGINT or SIGHUP (a
// logout, a kill, Ctrl-C, its terminal closed): it does what its
// libraries asked to have done first, then ends as the signal asks: the
// signal raised again with the system's own handling, so that whoever
// waits for the process sees it ended by that signal.
//
// Work that a signal handler may not do (wait for a lock, write a file) is
// done in a thread that waits for the signal, woken through a pipe: the
// handler itself only writes a byte to it. Clean-ups that are safe in a
// handler (the system's async-signal-safe calls only) are done after that
// work, and also where no such thread waits (in a child of fork that did
// not ask for one). A second such signal does not cut the work short. A
// signal that the program handles itself, or ignores (a program
// started by nohup ignores SIGHUP), is left as it is.
#pragma once

// Has the process, asked to end by signal, do cleanUp before it ends. The
// clean-ups are done for each signal handled so, in the order given, each
// once however often it is given; cleanUp may run inside the handler.
void EndCleanlyOn(int signal, void (*cleanUp)());

// Has the process, asked to end by SIGTERM, SIGINT or SIGHUP, first do
// work(signal) in the thread that waits for those signals (started with
// the first work of each process: a child of fork gets one of its own),
// then the clean-ups. Each work once, in the order given.
void DoBeforeEndingOnSignal(void (*work)(int signal));

#pragma once
// Waiting on the main thread for a handle while serving the messages other
// threads send to its windows: a worker that reports by SendMessageW would
// otherwise wait for the main thread for ever.
#include <windows.h>

// WAIT_OBJECT_0 when the handle was signalled, WAIT_TIMEOUT when `timeout`
// (milliseconds, INFINITE for none) ran out, WAIT_FAILED on a bad handle.
DWORD rukWaitDispatchingSentMessages(HANDLE handle, DWORD timeout = INFINITE);

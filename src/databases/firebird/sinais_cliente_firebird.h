#pragma once
// The Firebird client library installs its own handler for SIGTERM and SIGINT at the first
// attach of the process (a failed one too): it shuts every attachment down and lets the
// process go on, calling the handler that was there before. A program that cancels its
// work in order on those signals must keep its attachments until the work stopped: it lets
// the library install that handler now and then puts its own over it (the library does not
// install it again).
void IniciarClienteFirebird();

#pragma once
// The host's command-line mode: the same sequence as the main window, from a script, for scripts
// and tests. One command per line (or separated by ";"); "#" starts a comment.
//
//   load [PLUGIN]             load the library (prodsifrep by default; a key, file name or path)
//   rows                      write the session-parameter rows of the connection
//   row NAME VALUE|NULL [N]   write one row as given (N: its n_value)
//   language VALUE|none       the "LANGUAGE" value the next rows carry (none: no such row)
//   company CODE              make the company the connection's current company
//   dbsync                    DBSync with the host's handle (rows are not written by it)
//   dbsync-foreign            DBSync with the handle of a connection of another session
//   report modal|modeless     ask for the report
//   libexit                   LibExit (the host refuses any call after it)
//   unload                    unload the library
//   close                     LibExit (unless done) and unload
//   session-rows              print the number of session rows the connection sees
//   session-company           print the session's current company as the server holds it
//   exec SQL                  run a statement on the host's connection
//   server-clock ISO|off      pin the server's clock of the connection ("2026-12-16 12:00:00")
//   local-clock SECONDS|off   the local clock = the pinned server clock plus SECONDS
//   windows                   print the visible windows ("window: <title>")
//   close-windows             close the plug-ins' visible windows (the main window stays)
//   grab DIR                  save every visible window as DIR/<title>.png
//   main-window               show the main window (its errors are printed, not shown)
//   click NAME                click the main window's button of that object name
//                             (prodsifrep_modal, prodsifrep_modeless, close_plugins, ...)
//   main-texts                print the main window's named labels ("text NAME: ...", the
//                             status bar is "status"), the chosen company and its width
//   press-enter NAME          focus the main window's button of that name and press Enter
//   reconnect                 open the connection anew, prepare it and sync the plug-ins
//   kill-connection           end the server process of the host's connection (as a server
//                             restart would), from a second connection of the same login
//   expect-error TEXT         the previous command must have failed with TEXT in its message
//   strict                    no effect (every run is strict)
//
// Every command that fails, unless the next command is an expect-error that matches it, makes the
// exit status 1; a run whose commands all worked exits with 0.
//
// Modal windows and message boxes that open while a command runs are reported ("modal: <title>",
// "message: <text>") and closed, so a modal report returns. A lost connection is reconnected
// before the next report, as the main window offers.
#include <string>

class Host;

int RunBatch(Host& host, const std::string& script);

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
//                             (prodsifrep_modal, prodsifrep_modeless, close_plugins, ...);
//                             otherwise click the control CTRL (below) with the mouse
//   main-texts                print the main window's named labels ("text NAME: ...", the
//                             status bar is "status"), the chosen company and its width
//   press-enter NAME          focus the main window's button of that name and press Enter
//   reconnect                 open the connection anew, prepare it and sync the plug-ins
//   kill-connection           end the server process of the host's connection (as a server
//                             restart would), from a second connection of the same login
//
// Driving a plug-in's windows as a user would. CTRL is "WINDOW:NAME" or "NAME": NAME is the
// component name of a control (the window layer gives it to the control's widget as its object
// name); WINDOW an open window's name or title; without it, the active modal window, else the
// active window, else the last plug-in window shown. The host knows nothing of the plug-ins'
// classes: it works on the Qt widgets and sends them the events of a keyboard and a mouse.
//   focus CTRL                move the focus to the control (its previous holder's exit runs)
//   type TEXT                 type TEXT key by key into the focused control (keys may be refused)
//   paste TEXT                put TEXT on the clipboard and press Ctrl+V (pasting is not filtered)
//   key KEY...                press keys in turn: Tab, Shift+Tab, Enter, Esc, Backspace, F3,
//                             Shift+F3, Ctrl+F3, Down, ...
//   choose CTRL TEXT          pick the entry TEXT (or the first entry containing it) of a list
//                             as a click on the list and a pick from it do; in a group of radio
//                             buttons, click the one captioned TEXT
//   read CTRL                 print what the control shows ("read CTRL: <text>"): a label's or
//                             an edit's text, a list's chosen entry, a button's caption ("[x]"
//                             when ticked), a group's caption and its chosen item, a window's title
//   items CTRL                print the number of entries of a list and each entry
//   grid CTRL                 print the number of rows of a grid and each row, every row read
//                             ("row CTRL: cell | cell ...")
//   state CTRL                print whether the control is enabled and visible and, for a check
//                             box, checked, unchecked or grayed ("state CTRL: enabled visible checked")
//   focused                   print the name of the control that has the focus ("focused: NAME")
//   answer BUTTON             the next message box is answered with the button of that caption
//                             (queued in order; a box without such a button fails the command)
//   answer-modal CTRL|close   in the next modal window click the control CTRL (or just close it);
//                             a window still open afterwards is closed
//   on-next-modal             the commands up to "end-modal" run inside the next modal window
//     ...                     when it opens (its controls are the default window of CTRL; message
//   end-modal                 boxes it shows are answered as above); a window still open
//                             afterwards is closed. Queued with answer-modal, in order.
// Text of these commands runs to the end of its line or ";", and "#" starts a comment, so neither
// can be typed.
//
//   expect-error TEXT         the previous command must have failed with TEXT in its message
//   strict                    no effect (every run is strict)
//
// Every command that fails, unless the next command is an expect-error that matches it, makes the
// exit status 1; a run whose commands all worked exits with 0.
//
// Modal windows and message boxes that open while a command runs are reported ("modal: <title>",
// "message: <text>", and for a message box "message-box: <title> | <icon> | <buttons>") and
// answered: as "answer"/"answer-modal" queued, else with the box's default button or by closing the
// window ("answered: <button>"), so a modal report returns. A lost connection is reconnected
// before the next report, as the main window offers.
#include <string>

class Host;

int RunBatch(Host& host, const std::string& script);

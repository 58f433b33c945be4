#pragma once

#include <QString>
#include <QtGlobal>

namespace Corvane {

// The state of the store's server process.
//
// The embedded store runs inside each program that uses it, so normally there is no
// server. A process that serves the store to others registers itself (registerServer()), and
// then state() follows that process and stop() asks it to end.
class ServerManager
{
public:
    enum State {
        NotRunning = 0,
        Running,
    };

    // Running while a registered server process is alive, else NotRunning.
    static State state();
    // Asks the registered server to end (SIGTERM). Returns false when none is running or it
    // cannot be signalled. The server is gone once state() reports NotRunning.
    static bool stop();

    // Registers process `pid` as the store's server, replacing any earlier registration.
    // Returns false when the registration cannot be written.
    static bool registerServer(qint64 pid);
    // Removes the registration, as a server does when it ends.
    static void unregisterServer();
    // Where the registration is kept: $XDG_RUNTIME_DIR/corvane/server.pid.
    static QString registrationFile();
};

}

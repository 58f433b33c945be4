#pragma once

#include <QElapsedTimer>
#include <QString>

#include <chrono>

namespace Corvane::Internal {

class Store;

// Watches a piece of work on the store for as long as it lives, and tells the program's user
// about it (see setLongWorkNotifier()) once it has gone on for longer than the threshold.
class LongWorkNotice
{
public:
    // `text` says what the work is.
    LongWorkNotice(Store &store, const QString &text);
    ~LongWorkNotice();
    LongWorkNotice(const LongWorkNotice &) = delete;
    LongWorkNotice &operator=(const LongWorkNotice &) = delete;

    // Tells the user if the work has gone on for long: the backend calls it while a
    // statement runs, the work between its statements.
    void check();

    // How long work goes on before the user is told: a second unless set otherwise. Tests
    // that show the notice set none.
    static void setThreshold(std::chrono::milliseconds threshold);

private:
    Store &m_store;
    const QString m_text;
    QElapsedTimer m_timer;
    bool m_told = false;
};

}

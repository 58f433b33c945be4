/*
 * Tells the user once when a piece of work on the store runs past a threshold, one second by
 * default. A LongWorkNotice is kept alive for the length of the work: the backend's progress
 * callback calls its check(), which compares the time elapsed. Notifier and threshold are shared
 * by the whole program.
 */
#include "longworknotifier.h"

#include "storage/longwork.h"
#include "storage/sqlbackend.h"
#include "storage/store.h"

#include <cstdio>

namespace Corvane {

namespace {

// A static inside a function is set up on first use, so this works even while other static objects
// are being constructed.
std::function<void(const QString &)> &notifier()
{
    static std::function<void(const QString &)> notify;
    return notify;
}

std::chrono::milliseconds &threshold()
{
    static std::chrono::milliseconds longWork = std::chrono::seconds(1);
    return longWork;
}

}

void setLongWorkNotifier(std::function<void(const QString &text)> notify)
{
    notifier() = std::move(notify);
}

namespace Internal {

LongWorkNotice::LongWorkNotice(Store &store, const QString &text)
    : m_store(store)
    , m_text(text)
{
    m_timer.start();
    m_store.backend().setProgressCallback(m_store.database(), [this] {
        check();
    });
}

LongWorkNotice::~LongWorkNotice()
{
    // The callback captured this object, so it has to go before the object does.
    m_store.backend().setProgressCallback(m_store.database(), {});
}

void LongWorkNotice::check()
{
    if (m_told || std::chrono::milliseconds(m_timer.elapsed()) < threshold()) {
        return;
    }
    // Set before the notifier runs, so that progress reported from within it cannot cause a second
    // notice.
    m_told = true;
    if (notifier()) {
        notifier()(m_text);
        return;
    }
    std::fprintf(stderr, "%s\n", m_text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void LongWorkNotice::setThreshold(std::chrono::milliseconds longWork)
{
    threshold() = longWork;
}

}

}

#pragma once

#include <QObject>
#include <QString>

namespace Trellum {

// The program's one channel for status-bar lines: any component may post a message, and the
// main window shows whatever arrives, so components need not know the window.
class BroadcastStatus : public QObject
{
    Q_OBJECT

public:
    static BroadcastStatus *instance();

    void setStatusMsg(const QString &message);

Q_SIGNALS:
    void statusMsg(const QString &message);

private:
    BroadcastStatus() = default;
};

}

#pragma once

#include <QObject>
#include <QPointer>

class QProgressBar;
class QWidget;

namespace VPIM {

// A small status-bar indicator of the operations ProgressManager tracks: hidden while nothing
// runs, the percentage of a single operation, a busy bar for several. Its tool tip lists
// what is running.
class ProgressStatusBarWidget : public QObject
{
    Q_OBJECT

public:
    // `alignWidget` and `showTypeProgressItem` select where and how a details popup would
    // appear; there is no such popup, so they are accepted and not used.
    ProgressStatusBarWidget(QWidget *alignWidget, QWidget *parent = nullptr, unsigned int showTypeProgressItem = 0);
    ~ProgressStatusBarWidget() override;

    // Returns the indicator to put into a status bar (it belongs to `parent` until then).
    QWidget *littleProgress() const;

private:
    void updateIndicator();

    QPointer<QProgressBar> m_bar;
};

}

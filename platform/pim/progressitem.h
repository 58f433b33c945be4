#pragma once

#include <QObject>
#include <QString>

namespace VPIM {

class ProgressManager;

// One running operation, as the user sees it: a label and how far it got. Items are made by
// ProgressManager, which owns them; an item deletes itself (later) once complete.
class ProgressItem : public QObject
{
    Q_OBJECT

public:
    QString label() const;
    // Returns the percentage done, from 0 to 100.
    int progress() const;
    bool isComplete() const;

    // Takes values outside 0 to 100 as the nearest bound.
    void setProgress(int percent);
    // Ends the operation; later calls do nothing.
    void setComplete();

Q_SIGNALS:
    void progressChanged(int percent);
    void completed();

private:
    friend class ProgressManager;
    ProgressItem(const QString &label, QObject *parent);

    QString m_label;
    int m_progress = 0;
    bool m_complete = false;
};

}

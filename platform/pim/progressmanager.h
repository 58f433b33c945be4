#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace VPIM {

class ProgressItem;

// Keeps the operations that are running in the program, so that one indicator can show them
// all.
class ProgressManager : public QObject
{
    Q_OBJECT

public:
    static ProgressManager *instance();

    // Starts tracking an operation; the item stays the manager's until it completes.
    ProgressItem *createProgressItem(const QString &label);
    // Returns the running items, oldest first.
    QList<ProgressItem *> items() const;

Q_SIGNALS:
    // An item was added, made progress or completed.
    void itemsChanged();

private:
    ProgressManager() = default;
    void removeItem(ProgressItem *item);

    QList<ProgressItem *> m_items;
};

}

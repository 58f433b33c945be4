#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// One page of a VPageWidget: the widget shown for it and how the navigation names it. The
// header is the title above the page; an empty header shows the name instead.
class VPageWidgetItem : public QObject
{
    Q_OBJECT

public:
    // The page widget that the item is added to takes over `widget` with the item.
    explicit VPageWidgetItem(QWidget *widget, const QString &name = QString());
    ~VPageWidgetItem() override;

    // The page's widget; null once something else deleted it.
    QWidget *widget() const;

    QString name() const;
    void setName(const QString &name);
    QString header() const;
    void setHeader(const QString &header);
    QIcon icon() const;
    void setIcon(const QIcon &icon);

Q_SIGNALS:
    // Emitted when the name, header or icon changed.
    void changed();

private:
    QPointer<QWidget> m_widget;
    QString m_name;
    QString m_header;
    QIcon m_icon;
};

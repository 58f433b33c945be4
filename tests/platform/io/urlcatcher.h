// Stands in for the desktop's web browser: registered with QDesktopServices::setUrlHandler for
// a scheme, it notes the URLs handed to it instead of opening them.

#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

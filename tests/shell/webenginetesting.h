// Fixtures shared by the tests of the introduction web view and page: an environment of the
// test's own for the web engine, and loading HTML as the window does.

#pragma once

#include <QByteArray>
#include <QFile>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEnginePage>

namespace WebEngineTesting {

// Call from the test's initMain(), before the application object exists: the web engine keeps
// a shader cache under the home folder, so home and the XDG folders point to a temporary folder.
inline void prepareEnvironment()
{
    static const QTemporaryDir home;
    const QByteArray path = QFile::encodeName(home.path());
    qputenv("HOME", path);
    qputenv("XDG_RUNTIME_DIR", path);
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        qputenv(variable, path + '/' + variable);
    }
}

// Where the window's theme would be: a local folder, as the base of the page's relative links.
inline QUrl themeBaseUrl()
{
    return QUrl(QStringLiteral("file:///usr/share/velmora/themes/default/"));
}

// Sets the HTML as the window sets a rendered template and waits for the load to end.
// Returns whether it loaded.
inline bool loadHtml(QWebEnginePage *page, const QString &html)
{
    QSignalSpy finished(page, &QWebEnginePage::loadFinished);
    page->setHtml(html, themeBaseUrl());
    return finished.wait(5000) && finished.constFirst().constFirst().toBool();
}

}

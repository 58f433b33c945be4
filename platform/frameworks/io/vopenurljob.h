#pragma once

#include <vjob.h>

#include <QUrl>

namespace VIO {

// Opens a URL with the application the desktop associates with it (a web browser for a web
// address, say). It ends from the event loop once the URL was handed over, or with
// NoApplicationError when nothing could open it.
class OpenUrlJob : public VJob
{
    Q_OBJECT
public:
    enum {
        NoApplicationError = UserDefinedError,
    };

    explicit OpenUrlJob(const QUrl &url, QObject *parent = nullptr);
    ~OpenUrlJob() override;

    QUrl url() const;

    void start() override;

private:
    const QUrl m_url;
};

} // namespace VIO

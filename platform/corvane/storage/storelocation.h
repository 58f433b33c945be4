#pragma once

#include <QString>

namespace Corvane::Internal {

// Where the store lives, as the user chose it: the embedded SQLite file (the default), or a
// database on a PostgreSQL server that several machines share.
//
// The choice is read from the store's settings file, $XDG_CONFIG_HOME/corvane/storerc:
//
//   [Store]
//   Backend=postgresql        sqlite (the default) or postgresql
//   Host=db.example.org       a host name, an address, or a folder of the server's socket
//   Port=5432
//   Database=corvane
//   User=anna
//   Schema=corvane            optional: the schema of the database that holds the store
//
// and overridden by the environment variable CORVANE_DATABASE_URL,
// postgresql://user@host:port/database (a socket folder as ?host=/path, a schema as
// ?schema=name). A password is
// never taken from either: PostgreSQL's client library finds it in ~/.pgpass, the file
// PGPASSFILE names, or PGPASSWORD, so that it is never printed, logged or stored by us.
struct StoreLocation {
    enum class Backend {
        Sqlite,
        PostgreSql,
    };

    Backend backend = Backend::Sqlite;
    // The SQLite file.
    QString fileName;
    // The PostgreSQL server and database; empty parts are left to the client library's
    // defaults (the local socket, the user's login name).
    QString host;
    int port = 0;
    QString database;
    QString user;
    // Empty for the user's default schema (public, unless the server says otherwise); else
    // letters, digits and underscores only.
    QString schema;
    // Why the settings cannot be used, or empty.
    QString error;

    // Reads the choice from the settings file and the environment of this moment.
    static StoreLocation fromEnvironment();
    // Reads a postgresql:// URL; a location with `error` set when it is not one.
    static StoreLocation fromUrl(const QString &url);

    // The store as messages name it: the file, or the URL of the database (without any
    // password, as there is none).
    QString description() const;
};

}

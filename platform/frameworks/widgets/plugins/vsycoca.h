#pragma once

// The plugin cache: whether plugins can be found at all.
//
// Plugins are read straight from the plugin folders (VPluginMetaData), so what is cached here
// is only the answer to "can any plugin folder be read?". It is taken on first use and again
// on ensureCacheValid(); a program checks it at start-up to fail with a clear message instead
// of silently finding no plugins.
class VSycoca
{
public:
    // The one cache of the process.
    static VSycoca *self();

    // Returns whether at least one of Qt's library paths was a readable folder when the cache
    // was last validated. The first call validates.
    static bool isAvailable();

    // Checks the library paths again and returns the new availability.
    bool ensureCacheValid();

private:
    VSycoca();

    bool m_available = false;
};

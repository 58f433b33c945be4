#pragma once

#include <vpluginmetadata.h>

#include <QVariantList>

class QWidget;
class VCModule;

namespace VCModuleLoader {

// Loads the configuration module of `metaData` with `parent` as its parent and `args` for
// its constructor, and has it load the stored settings. A module that cannot be loaded is
// replaced by one whose widget says why and that offers no buttons, so a caller always gets
// a module to show; the reason is logged as a warning too.
VCModule *loadModule(const VPluginMetaData &metaData, QWidget *parent = nullptr, const QVariantList &args = {});

} // namespace VCModuleLoader

// Registers the stream types of the framework's objects (views, menus, status line, dialogs,
// controls, string collections and lists), so that resource files holding them can be read.
#pragma once

void RegisterTvTypes();

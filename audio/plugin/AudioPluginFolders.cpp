/*
 * Works out folder paths as new[] text by joining components in a CFilePath and releasing its
 * buffer with Detach. The data folder is text work on the module path alone, while the preferences
 * folder goes through MakeFolderPath, which also touches the disk. Texts needed on the way are
 * held in CText, so an early return frees them too.
 */
#include "audio/plugin/AudioPluginFolders.h"

#include "audio/plugin/UserPreferencesFolder.h"
#include "core/CFilePath.h"
#include "core/CModuleInfo.h"

#include <memory>

namespace Orvex::Audio::Plugin {

namespace {

using CText = std::unique_ptr<char[]>;

// The base name of the file of the module that contains this code.
CText ModuleBaseName()
{
    const System::CModuleInfo module = System::CModuleInfo::FromAddress(nullptr);
    return CText(Core::CFilePath(module.GetPath()).GetBaseName());
}

} // namespace

char* GetPluginDataFolder(const char* modulePath)
{
    const Core::CFilePath module(modulePath);
    CText directory(module.GetDirectory());
    CText baseName(module.GetBaseName());
    Core::CCharString folderName(baseName.get());
    // A module "/x/Foo.so" gives "/x/Foo data".
    folderName.Append(" data");
    Core::CFilePath folder(directory.get());
    folder.AppendComponent(folderName.GetString());
    return folder.Detach();
}

char* GetPluginDataFolder()
{
    const System::CModuleInfo module = System::CModuleInfo::FromAddress(nullptr);
    return GetPluginDataFolder(module.GetPath());
}

char* GetPreferencesFolder(const char* makerFolderName)
{
    CText root(GetUserPreferencesFolder());
    if (!root)
        return nullptr;
    CText baseName = ModuleBaseName();
    return MakeFolderPath(root.get(), makerFolderName, baseName.get());
}

char* MakeFolderPath(const char* root, const char* firstName, const char* secondName)
{
    // An empty root would put the folders, and the preferences file, in the current folder.
    if (root == nullptr || root[0] == '\0')
        return nullptr;
    Core::CFilePath path(root);
    // Parents come first, because a folder can only be created inside one that exists: "/p", then
    // "/p/A", then "/p/A/B".
    Core::CFilePath::CreateDirectory(path.GetString());
    path.AppendComponent(firstName);
    Core::CFilePath::CreateDirectory(path.GetString());
    path.AppendComponent(secondName);
    Core::CFilePath::CreateDirectory(path.GetString());
    return path.Detach();
}

} // namespace Orvex::Audio::Plugin

#pragma once
// Read-only access to the Windows registry, as the hub needs it: does a key exist, open
// it, read its values as text. Key paths are relative to a root and written with "\"
// ("Software\Kavelin Zizavidadav\KVFiscal"); key and value names compare without regard
// to letter case.
//
// POSIX has no registry: each root is emulated by one INI file under the common
// application data folder (RegistryEmulationPath), one section per key path, one
// "name=value" line per string value. The file is read again at every call, so a change
// made while the hub runs is seen, as with the real registry.

#include <memory>
#include <string>

namespace platform {

enum class RegistryRoot { LocalMachine, CurrentUser };

// Which registry a 64-bit Windows shows: the native one or the one 32-bit programs see
// (the suite's programs are 32-bit and write there). The POSIX emulation keeps a single
// view per root, the one the suite's programs write: both values read the same file.
enum class RegistryView { Native, Bits32 };

// An open key. Values are read as text; a value that does not exist (or, on Windows, is
// not a string) reads as missing.
class RegistryKey
{
public:
    virtual ~RegistryKey() = default;
    virtual bool ValueExists(const std::string &name) const = 0;
    // False, with `value` untouched, when the value is missing.
    virtual bool ReadString(const std::string &name, std::string &value) const = 0;
};

class Registry
{
public:
    virtual ~Registry() = default;
    virtual bool KeyExists(const std::string &path) const = 0;
    // Nothing when the key does not exist or cannot be opened for reading.
    virtual std::unique_ptr<RegistryKey> OpenKeyReadOnly(const std::string &path) const = 0;
};

std::unique_ptr<Registry> OpenRegistry(RegistryRoot root, RegistryView view);

// POSIX: the emulation file of a root, "<common application data>/registro/
// HKEY_LOCAL_MACHINE.ini" or ".../HKEY_CURRENT_USER.ini" (re-rooted with the other known
// folders). Empty on Windows.
std::string RegistryEmulationPath(RegistryRoot root);

} // namespace platform

#include "platform/registry.h"

#include "platform/ini_file.h"
#include "platform/known_folders.h"

namespace platform {

namespace {

// Key paths as Windows accepts them: "/" is not a separator there, but doubled, leading
// and trailing "\" are ignored.
std::string NormalizedPath(const std::string &path)
{
    std::string out;
    for (char c : path) {
        if (c == '\\' && (out.empty() || out.back() == '\\'))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == '\\')
        out.pop_back();
    return out;
}

IniDocument ReadEmulation(const std::string &file)
{
    std::string text;
    if (!ReadWholeFile(file, text))
        return {};
    return IniDocument::Parse(text);
}

// The section that stands for the key, as written in the file; empty when none.
bool FindSection(const IniDocument &doc, const std::string &key, std::string &section)
{
    for (const std::string &name : doc.Sections())
        if (IniDocument::SameName(NormalizedPath(name), key)) {
            section = name;
            return true;
        }
    return false;
}

// A section "[A\B\C]" makes "A" and "A\B" exist too, as registry parents do.
bool HasSubKey(const IniDocument &doc, const std::string &key)
{
    const std::string prefix = key + "\\";
    for (const std::string &name : doc.Sections()) {
        const std::string path = NormalizedPath(name);
        if (path.size() > prefix.size() && IniDocument::SameName(path.substr(0, prefix.size()), prefix))
            return true;
    }
    return false;
}

class EmulatedKey : public RegistryKey
{
public:
    EmulatedKey(std::string file, std::string key) : FFile(std::move(file)), FKey(std::move(key)) {}

    bool ValueExists(const std::string &name) const override
    {
        std::string ignored;
        return ReadString(name, ignored);
    }

    bool ReadString(const std::string &name, std::string &value) const override
    {
        // A key deleted after it was opened has no values left, as on Windows.
        const IniDocument doc = ReadEmulation(FFile);
        std::string section;
        return FindSection(doc, FKey, section) && doc.Value(section, name, value);
    }

private:
    std::string FFile;
    std::string FKey;
};

class EmulatedRegistry : public Registry
{
public:
    explicit EmulatedRegistry(std::string file) : FFile(std::move(file)) {}

    bool KeyExists(const std::string &path) const override
    {
        const std::string key = NormalizedPath(path);
        if (key.empty())
            return true; // the root itself
        const IniDocument doc = ReadEmulation(FFile);
        std::string section;
        return FindSection(doc, key, section) || HasSubKey(doc, key);
    }

    std::unique_ptr<RegistryKey> OpenKeyReadOnly(const std::string &path) const override
    {
        if (!KeyExists(path))
            return nullptr;
        return std::make_unique<EmulatedKey>(FFile, NormalizedPath(path));
    }

private:
    std::string FFile;
};

} // namespace

std::string RegistryEmulationPath(RegistryRoot root)
{
    const std::string folder = KnownFolderPath(KnownFolder::CommonAppData) + "/registro/";
    return folder + (root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE.ini" : "HKEY_CURRENT_USER.ini");
}

std::unique_ptr<Registry> OpenRegistry(RegistryRoot root, RegistryView /*view*/)
{
    return std::make_unique<EmulatedRegistry>(RegistryEmulationPath(root));
}

} // namespace platform

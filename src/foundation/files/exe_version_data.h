#pragma once

#include <QString>

// The texts of an executable's version resource.
struct TEXEVersionData
{
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTrademarks;
    QString OriginalFileName;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString PrivateBuild;
    QString SpecialBuild;

    // Reads the version resource of the file at Caminho. A file without one (or that
    // cannot be read) gives all texts empty; never a failure.
    static TEXEVersionData Ler(const QString &Caminho);
};

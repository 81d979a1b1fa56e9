/*
 * Reads an executable's version strings through the platform layer and copies them, by position,
 * into the twelve text fields.
 */
#include "foundation/files/exe_version_data.h"

#include "platform/pe_version.h"

#include <QFile>

TEXEVersionData TEXEVersionData::Ler(const QString &Caminho)
{
    platform::VersionStrings lidos;
    // A failed read returns a default-constructed value, with every field empty.
    if (!platform::ReadVersionStrings(QFile::encodeName(Caminho).toStdString(), lidos))
        return {};
    // Same order as the platform's key list.
    QString TEXEVersionData::*const campos[12] = {
        &TEXEVersionData::CompanyName,      &TEXEVersionData::FileDescription, &TEXEVersionData::FileVersion,
        &TEXEVersionData::InternalName,     &TEXEVersionData::LegalCopyright,  &TEXEVersionData::LegalTrademarks,
        &TEXEVersionData::OriginalFileName, &TEXEVersionData::ProductName,     &TEXEVersionData::ProductVersion,
        &TEXEVersionData::Comments,         &TEXEVersionData::PrivateBuild,    &TEXEVersionData::SpecialBuild};
    TEXEVersionData dados;
    // The member-pointer table maps index i to a field, so platform value i lands in the field at
    // campos[i].
    for (size_t i = 0; i < 12; ++i)
        dados.*campos[i] = QString::fromStdString(lidos.values[i]);
    return dados;
}

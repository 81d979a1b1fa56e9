/*
 * Builds the hub's version from the KV_VERSION macros given at build time; the build number is
 * always 0.
 */
#include "shell/versao_hub.h"

TVersaoExecutavel VersaoHub()
{
    TVersaoExecutavel versao;
    versao.Major = KV_VERSION_MAJOR;
    versao.Minor = KV_VERSION_MINOR;
    versao.Release = KV_VERSION_PATCH;
    versao.Build = 0;
    return versao;
}

QString VersaoArquivoHub() { return VersaoHub().Texto(); }

#pragma once
// Files on other machines named by UNC texts ("\\host\share\folder\file").
//
// On Windows the text is used as it is. Elsewhere the office's shares are expected mounted
// under one folder, one sub-folder per host and below it one per share, so
// "\\SERVIDOR\FDB\DADOS.FBK" is <PastaCompartilhamentosRede>/SERVIDOR/FDB/DADOS.FBK. That
// folder is "/mnt", re-rooted like every well-known folder by KVTRIVENOR_ROOT.

#include <QString>

QString PastaCompartilhamentosRede();
// The local path of a UNC text; empty when the text is not one ("\\" and a host) or a part
// of it would leave the host's folder ("." or ".."). Empty parts ("\\host\\x") are skipped.
QString CaminhoRedeLocal(const QString &Unc);

#pragma once
// The "Para" list of the e-mail window: the support contacts grouped under a header line
// per sector ("-- Fiscal --"), names in ascending order inside each block, blocks apart by
// an empty line; and back from a selected line to the contact it names.

#include "network/configuracao_rede.h"

#include <QStringList>
#include <QVector>
#include <optional>

QStringList MontarListaPara(const QVector<TDadosEMailSuporte> &Contatos);
// Whether the line is a sector header (begins and ends with "--").
bool LinhaSetor(const QString &Linha);
// The contact of the selected line: the sector is the first header at or above it; the
// contact the first of that sector with that name. Nothing for a header, an empty line
// or no selection (Indice < 0).
std::optional<TDadosEMailSuporte> ContatoSelecionado(const QStringList &Linhas, int Indice,
                                                     const QVector<TDadosEMailSuporte> &Contatos);

#pragma once
// The registration search of a backup entry shown in the progress window: the attachments run
// on a worker thread, so a server that is down or never answers (each attempt bounded by the
// connection's time limit) never freezes the windows.

#include "customer/busca_cadastro_backup.h"

class QWidget;

std::optional<TCadastroEncontrado> BuscarCadastroComProgresso(QWidget *Dono,
                                                              const std::vector<TConsultaCadastroBanco> &Consultas,
                                                              std::vector<TSituacaoConsultaCadastro> &Situacoes);

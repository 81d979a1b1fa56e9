#pragma once
// The support actions of the main window: the two remote assistance tools (installed and
// updated from the update list) and the online support.

#include "support/ui/assistencia_remota.h"
#include "updates/arquivo_atualizacao.h"

class TRegistroAcoes;
class TAtualizacoesArquivos;

// Where a tool's entry comes from: the run's update list (reloaded at each use) and the
// application's temporary folder.
TOrigemFerramenta OrigemFerramenta(std::shared_ptr<TAtualizacoesArquivos> Lista, TArquivoAtualizacao Arquivo);

void RegistrarAcoesAssistencia(TRegistroAcoes &Registro, const QString &Fornecedor);

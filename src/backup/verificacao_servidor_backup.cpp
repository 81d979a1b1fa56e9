/*
 * Makes sure a database's server has both backup folders configured before an operation on it. A
 * missing remote path is first filled from a scan of the server's shares. Only then is the user
 * asked, over and over, to configure the server. This repeats until both the remote and the local
 * folder are set or the user declines, and the configuration is saved only on success.
 */
#include "backup/verificacao_servidor_backup.h"

#include "backup/mensagens_backup.h"

bool VerificarServidorBackup(const IBancoDadosPtr &Banco, TArquivoConfiguracaoBackup &Configuracao,
                             IInterfaceBackup &Interface)
{
    const QString host = Banco->Servidor()->Host();
    auto &servidores = Configuracao.Servidores();
    IConfiguracaoServidorBackupPtr servidor = servidores.PorNome(host);
    // The server is scanned only when no remote path is known yet, and a found folder that does
    // not exist is ignored.
    if (TextoCaminhoRemoto(servidor).isEmpty()) {
        const IDiretorioPtr achado = Banco->EscanearServidor();
        if (achado && achado->Existe()) {
            if (servidor)
                servidor->SetCaminhoRemoto(achado);
            else
                servidor = servidores.Adicionar(host, achado, Banco->Caminho(), true);
        }
    }
    for (;;) {
        if (servidor && !TextoCaminhoRemoto(servidor).isEmpty() && !servidor->CaminhoLocal().isEmpty()) {
            Configuracao.Salvar();
            return true;
        }
        if (ui_hooks::MostrarCaixaMensagem(mensagens_backup::ConfiguracaoNaoEncontrada(host), QString(),
                                           ui_hooks::Icone::Pergunta,
                                           ui_hooks::Botoes::SimNao) != ui_hooks::RespostaSim)
            return false;
        if (!Interface.ConfigurarServidor(host))
            return false;
        // Looked up again because the configuration step may have added a new entry rather than
        // changed the one held here.
        servidor = servidores.PorNome(host);
    }
}

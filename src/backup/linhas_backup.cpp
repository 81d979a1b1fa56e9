/*
 * Builds the rows of the backup window from a backup's current databases and an archive's entries.
 * LinhasCopia makes one row per database. LinhasRestauracao keeps only ".fbk" entries and looks
 * for a database to match each one. It first matches the entry's name, without extension, against
 * the databases' file names. It then tries "name_client_number" parts against the additional
 * points. Entries left unmatched fall back to the main database's label or to their own name. Each
 * row takes the matched database's key.
 */
#include "backup/linhas_backup.h"

#include "backup/nomes_bancos_backup.h"
#include "databases/model/banco_dados.h"
#include "foundation/paths.h"
#include "systems/sistema.h"
#include "systems/sistema_banco_dados.h"

namespace {

// The name without its extension (".FBK" alone has an empty one).
QString SemExtensao(const QString &Nome)
{
    // "dados.fbk" gives "dados", "a.b.fbk" gives "a.b", and a name with no dot is returned whole.
    const qsizetype ponto = Nome.lastIndexOf(u'.');
    return ponto < 0 ? Nome : Nome.left(ponto);
}

TDadosBanco DescritorPrincipal(const IBackupSistema &Backup)
{
    const TSistemasBancosDadosPtr sistemas = Backup.Sistemas();
    // Only the first system counts. An empty list, or a first system that is not a TSistema, gives
    // an empty descriptor with empty label and name.
    if (!sistemas || sistemas->Quantidade() == 0)
        return {};
    const auto *sistema = dynamic_cast<const TSistema *>(sistemas->PorIndice(0).get());
    return sistema ? TBancoDados::DadosBancoPrincipal(sistema->Tabelas(), sistema->Codigo()) : TDadosBanco{};
}

int Numero(const QStringList &Partes, int Indice)
{
    bool ok = false;
    // An index past the end, or a part that is not a number, gives 0. For example, "DADOS_X" gives
    // 0 at index 1.
    const int valor = Indice < Partes.size() ? Partes.at(Indice).toInt(&ok) : 0;
    return ok ? valor : 0;
}

} // namespace

QString NomeEntradaBCK(const QString &CaminhoBCK) { return caminhos::NomeArquivo(CaminhoBCK); }

QString RotuloBancoPrincipal(const IBackupSistema &Backup) { return DescritorPrincipal(Backup).Rotulo; }

QString NomeBackupPrincipal(const IBackupSistema &Backup) { return DescritorPrincipal(Backup).NomeBackup; }

std::vector<TLinhaCopia> LinhasCopia(IBackupSistema &Backup)
{
    std::vector<TLinhaCopia> linhas;
    const TBancosDadosPtr bancos = Backup.BancosDadosAtuais();
    for (const IBancoDadosPtr &banco : *bancos) {
        TLinhaCopia linha;
        // Selection can be changed only when the backup holds more than one database.
        linha.HabilitaSelecao = bancos->Quantidade() > 1;
        linha.Rotulo = banco->Rotulo();
        linha.Servidor = banco->Servidor() ? banco->Servidor()->Host() : QString();
        linha.Caminho = banco->Caminho();
        linha.Chave = banco->Chave();
        linha.Sistema = SistemaExibidoBanco(Backup, *banco);
        linhas.push_back(linha);
    }
    return linhas;
}

std::vector<TLinhaRestauracao> LinhasRestauracao(IBackupSistema &Backup, const TArquivosVirtuais &Conteudo,
                                                 const TBancoPermitido &Permitido)
{
    // An empty Permitido allows every database.
    const auto permitido = [&](const IBancoDados &b) { return !Permitido || Permitido(b); };
    const TBancosDadosPontosAdicionaisPtr pontos = Backup.PontosAdicionais();
    const TBancosDadosPtr bancos = Backup.BancosDadosAtuais();
    const QString rotuloPrincipal = RotuloBancoPrincipal(Backup);
    std::vector<TLinhaRestauracao> linhas;
    for (const IArquivoVirtualPtr &entrada : Conteudo) {
        const QString nome = NomeEntradaBCK(entrada->Caminho());
        if (caminhos::Extensao(nome).compare(QStringLiteral(".fbk"), Qt::CaseInsensitive) != 0)
            continue;
        const QString base = SemExtensao(nome);
        TLinhaRestauracao linha;
        const auto tomar = [&linha, &Backup](const IBancoDados &b) {
            linha.Rotulo = b.Rotulo();
            linha.Servidor = b.Servidor() ? b.Servidor()->Host() : QString();
            linha.Caminho = b.Caminho();
            linha.Chave = b.Chave();
            linha.Sistema = SistemaExibidoBanco(Backup, b);
        };
        for (const IBancoDadosPtr &banco : *bancos) {
            const auto *ponto = dynamic_cast<const IBancoDadosPontoAdicional *>(banco.get());
            // Additional points with a positive code are skipped here, since they are matched by
            // the name's parts below.
            if (ponto && ponto->Codigo() > 0)
                continue;
            if (SemExtensao(banco->NomeArquivo()).compare(base, Qt::CaseInsensitive) == 0 && permitido(*banco)) {
                tomar(*banco);
                break;
            }
        }
        // "DADOS_7_2" splits into client 7 and number 2. A matching permitted point then
        // overwrites any database taken above. "DADOS" has one part and skips this step.
        const QStringList partes = base.split(u'_');
        if (partes.size() >= 2) {
            const int cliente = Numero(partes, 1);
            const int numero = Numero(partes, 2);
            // When both numbers are 0, as in "DADOS_X", the main label is used only if no database
            // was matched by file name.
            if (cliente > 0 || numero > 0) {
                for (const IBancoDadosPontoAdicionalPtr &ponto : *pontos)
                    if (ponto->CodigoCliente() == cliente && ponto->Codigo() == numero && permitido(*ponto)) {
                        tomar(*ponto);
                        break;
                    }
            } else if (linha.Chave.isEmpty()) {
                // A name that says nothing of its point names the backup's main database
                // only by label; no database is taken for it, so the restore asks.
                linha.Rotulo = rotuloPrincipal;
            }
        }
        // Conteudo.size() counts every entry, including non-".fbk" ones. A lone entry is therefore
        // preselected even when nothing matched.
        linha.Selecao = !linha.Rotulo.isEmpty() || Conteudo.size() < 2;
        if (linha.Rotulo.isEmpty()) {
            linha.Rotulo = nome;
            // With exactly one permitted database, the unmatched row shows its server and path but
            // keeps Chave empty.
            if (bancos->Quantidade() == 1 && permitido(*bancos->PorIndice(0))) {
                const IBancoDadosPtr unico = bancos->PorIndice(0);
                linha.Servidor = unico->Servidor() ? unico->Servidor()->Host() : QString();
                linha.Caminho = unico->Caminho();
            }
        }
        linha.Data = entrada->Data();
        linha.Tamanho = entrada->DescricaoTamanho();
        linha.CaminhoBCK = entrada->Caminho();
        linha.HabilitaSelecao = Conteudo.size() > 1;
        linhas.push_back(linha);
    }
    return linhas;
}

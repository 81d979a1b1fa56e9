/*
 * Keeps the working list of downloadable files and brings it up to date. Carregar downloads the
 * published list, reads the locally recorded list from PastaDados and marks each published entry
 * outdated or not. Atualizar downloads the mandatory outdated entries and notes their names in
 * FAtualizados. Salvar writes only those names back into the XML document held in FArquivoXML.
 * Downloads go through Contexto, which bundles the client, the work folder and the progress
 * callback, and the run's single list is registered in and fetched from the application's
 * services.
 */
#include "updates/atualizacoes_arquivos.h"

#include "foundation/files/modo_grupo.h"
#include "foundation/documents/nos_documento.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"
#include "foundation/settings/configuracoes.h"
#include "network/endereco_seguro.h"
#include "network/rede.h"
#include "updates/lista_atualizacoes_xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TAtualizacoesArquivos::TAtualizacoesArquivos(QString PastaDados, QString PastaTrabalho, QString EnderecoLista,
                                             std::shared_ptr<const TClienteHTTP> Cliente)
    : FPastaDados(std::move(PastaDados)), FPastaTrabalho(std::move(PastaTrabalho)),
      FEnderecoLista(std::move(EnderecoLista)), FCliente(std::move(Cliente))
{
}

// FCliente may be null; Carregar substitutes the network client for its own request.
TContextoDownload TAtualizacoesArquivos::Contexto() const
{
    return {FCliente, FPastaTrabalho, FAcompanhar};
}

void TAtualizacoesArquivos::Carregar()
{
    const TContextoDownload contexto = Contexto();
    // The work folder must exist before the published copy is written into it.
    QDir().mkpath(FPastaTrabalho);
    const auto cliente = contexto.Cliente ? contexto.Cliente : ClienteHTTPRede();
    // A text reply: a list larger than the client's text limit is refused, not written.
    const QString endereco = EnderecoComEsquema(FEnderecoLista);
    ExigirEnderecoPublicadoSeguro(endereco, QStringLiteral("site de atualizações"));
    const TRespostaHTTP resposta = cliente->Obter(endereco, contexto.Acompanhar);
    const QString publicado = caminhos::Juntar(FPastaTrabalho, QStringLiteral("atualizacoes.xml"));
    {
        QFile arquivo(publicado);
        // A failed open, a failed permission change or a short write all raise, so a partial copy
        // is never silently kept.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || !DarPermissoesGrupo(arquivo) ||
            arquivo.write(resposta.Corpo) != resposta.Corpo.size())
            throw EInOutError(QStringLiteral("Não foi possível gravar %1").arg(publicado));
    }
    QDomDocument documentoRemoto;
    const auto lido = documentoRemoto.setContent(resposta.Corpo);
    // A parse failure and a wrong root element both raise. LerEntradasAtualizacao would return an
    // empty list for a wrong root, which would otherwise look like "nothing to update".
    if (!lido || documentoRemoto.documentElement().tagName() != QLatin1String("atualizacoes"))
        throw EArquivoAtualizacaoInvalido(QStringLiteral("A lista de atualizações publicada não é válida"));
    // true marks the entries as published, so programs without a sha256 are dropped here.
    const auto remotas = LerEntradasAtualizacao(documentoRemoto, FPastaDados, true);

    // Cleared before re-reading so that entries from an earlier Carregar never survive a failed
    // read.
    FLocais.clear();
    FArquivoXML = std::make_unique<TArquivoXML>(caminhos::Juntar(FPastaDados, NomeArquivo()));
    if (FArquivoXML->Existe()) {
        try {
            FArquivoXML->Carregar();
            FLocais = LerEntradasAtualizacao(FArquivoXML->Documento(), FPastaDados);
        } catch (const Exception &e) {
            // A damaged local list must not stop every later update: it is read as none,
            // so the mandatory files are fetched again and the list is written anew.
            ArquivoLog()->Erro(QStringLiteral("Lista local de atualizações ilegível: %1").arg(e.Message()));
            // A fresh document replaces the damaged one, so Salvar writes a new list instead of
            // editing what failed to load.
            FArquivoXML = std::make_unique<TArquivoXML>(caminhos::Juntar(FPastaDados, NomeArquivo()));
        }
    }

    for (const auto &remota : remotas) {
        // The rule: a mandatory file missing on disk is always outdated. Otherwise, a remote entry
        // without a date is never outdated when a local entry exists, and a dated remote entry is
        // outdated when the local one has no date or an earlier date.
        bool desatualizado;
        if (remota->Obrigatorio() && !QFileInfo::exists(remota->Arquivo())) {
            desatualizado = true;
        } else {
            IInformacaoAtualizacaoArquivoPtr local;
            // Names are matched with case-sensitive equality, unlike PorNome.
            for (const auto &l : FLocais)
                if (l->Nome() == remota->Nome()) {
                    local = l;
                    break;
                }
            // No date counts as earlier than any date.
            desatualizado = !local || (remota->DataHora().isValid() &&
                                       (!local->DataHora().isValid() || local->DataHora() < remota->DataHora()));
        }
        Adicionar(remota, desatualizado, true);
    }
}

IAtualizacaoArquivoPtr TAtualizacoesArquivos::Adicionar(const IInformacaoAtualizacaoArquivoPtr &Informacao,
                                                        bool Desatualizado, bool Atualizar)
{
    IAtualizacaoArquivoPtr novo;
    // The entry type follows the information type: program information gets a
    // TAtualizacaoArquivoExecutavel.
    if (std::dynamic_pointer_cast<IInformacaoAtualizacaoArquivoExecutavel>(Informacao))
        novo = std::make_shared<TAtualizacaoArquivoExecutavel>(Informacao, Desatualizado);
    else
        novo = std::make_shared<TAtualizacaoArquivo>(Informacao, Desatualizado);
    return TListaTipada::Adicionar(novo, Atualizar);
}

void TAtualizacoesArquivos::Atualizar(const TExecutorProcedimento &Executar)
{
    // Cleared on each call so that Salvar records only this cycle's downloads.
    FAtualizados.clear();
    const TContextoDownload contexto = Contexto();
    for (int i = 0; i < Quantidade(); ++i) {
        const IAtualizacaoArquivoPtr entrada = PorIndice(i);
        // Skips non-mandatory and up-to-date entries.
        if (!entrada || !entrada->Obrigatorio() || !entrada->ArquivoDesatualizado())
            continue;
        // A raise ends the loop. Names appended before it remain in FAtualizados, so a later
        // Salvar still records them.
        entrada->AtualizarArquivo(contexto, Executar);
        FAtualizados.append(entrada->Nome());
    }
}

void TAtualizacoesArquivos::Salvar()
{
    if (FAtualizados.isEmpty())
        return;
    // Covers a Salvar without a prior Carregar: a new document is started for the local list.
    if (!FArquivoXML)
        FArquivoXML = std::make_unique<TArquivoXML>(caminhos::Juntar(FPastaDados, NomeArquivo()));
    QDomDocument &documento = FArquivoXML->Documento();
    QDomElement raiz = NoFilhoDocumento(documento, QStringLiteral("atualizacoes"));
    for (const QString &nome : FAtualizados) {
        const IAtualizacaoArquivoPtr entrada = PorNome(nome);
        if (!entrada)
            continue;
        QDomElement elemento;
        // Finds the existing element whose nome text equals the name exactly; otherwise a new one
        // is appended.
        for (QDomElement e = raiz.firstChildElement(QStringLiteral("atualizacao")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("atualizacao")))
            if (e.firstChildElement(QStringLiteral("nome")).text() == nome) {
                elemento = e;
                break;
            }
        if (elemento.isNull()) {
            elemento = documento.createElement(QStringLiteral("atualizacao"));
            raiz.appendChild(elemento);
            NoFilho(elemento, QStringLiteral("nome"));
        }
        const auto definir = [&](const QString &filho, const QString &texto) {
            QDomElement no = NoFilho(elemento, filho);
            ApagarFilhos(no);
            no.appendChild(documento.createTextNode(texto));
        };
        definir(QStringLiteral("nome"), entrada->Nome());
        // Only the bare file name is stored. LerEntradasAtualizacao joins it to PastaDados again,
        // and it must pass NomeArquivoAtualizacaoAceito.
        definir(QStringLiteral("arquivo"), QFileInfo(entrada->Arquivo()).fileName());
        definir(QStringLiteral("link"), entrada->Link());
        // An invalid date is written as empty text, which reads back as "no date".
        definir(QStringLiteral("data_hora"), TextoDataHoraAtualizacao(entrada->DataHora()));
        // The reader compares with "sim" ignoring case, so "Sim" reads back as mandatory and "Não"
        // as not.
        definir(QStringLiteral("obrigatorio"), entrada->Obrigatorio() ? QStringLiteral("Sim") : QStringLiteral("Não"));
    }
    FArquivoXML->Salvar();
}

void TAtualizacoesArquivos::SalvarBaixado(const QString &Nome)
{
    // Avoids a duplicate name; Salvar then rewrites every recorded entry.
    if (!FAtualizados.contains(Nome))
        FAtualizados.append(Nome);
    Salvar();
}

IAtualizacaoArquivoPtr TAtualizacoesArquivos::PorArquivo(TArquivoAtualizacao Arquivo) const
{
    const QString nome = NomeArquivoAtualizacao(Arquivo);
    // Compares names exactly, case-sensitively.
    return Primeiro([&](const IAtualizacaoArquivoPtr &e) { return e->Nome() == nome; });
}

IAtualizacaoArquivoPtr TAtualizacoesArquivos::PorNome(const QString &Nome) const
{
    return Primeiro([&](const IAtualizacaoArquivoPtr &e) { return e->Nome().compare(Nome, Qt::CaseInsensitive) == 0; });
}

// Uses Site only, unlike EnderecoVersoesSistemas, which prefers Portal. Trailing slashes are
// dropped before the fixed path is appended.
QString EnderecoListaAtualizacoes()
{
    QString site = Configuracoes().Texto(QStringLiteral("Atualizacoes"), QStringLiteral("Site")).trimmed();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    if (site.isEmpty())
        return QString();
    return site + QStringLiteral("/atualizacoes/kvtrivenor/atualizacoes.xml");
}

std::shared_ptr<TAtualizacoesArquivos> AtualizacoesArquivos()
{
    auto *servicos = ServicosAtuais();
    return servicos ? servicos->Obter<TAtualizacoesArquivos>() : nullptr;
}

void RegistrarAtualizacoesArquivos(std::shared_ptr<TAtualizacoesArquivos> Lista)
{
    if (auto *servicos = ServicosAtuais())
        servicos->Registrar<TAtualizacoesArquivos>(std::move(Lista));
}

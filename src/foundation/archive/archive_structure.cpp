/*
 * Checks whether a device holds a container by walking its layout without decoding any block. The
 * version stamp in the last four bytes is read first, which fixes the width of the total-size
 * field and where the list must end. The walk then reads the title, the total and the file count,
 * and follows each entry's name, date and chunk block lengths until the zero that ends the list or
 * a continuation entry. Any FalhaFormato becomes Valida false with its message in Motivo.
 */
#include "foundation/archive/archive_structure.h"

#include "foundation/archive/archive_format.h"
#include "foundation/archive/archive_io.h"

#include <QFile>
#include <QScopeGuard>
#include <cstring>

namespace arquivo_bck {

namespace {

// The stamp decides the width of the total size and where the list must end.
bool LerCarimbo(LeitorBinario &leitor, qint64 inicio, bool &largo)
{
    QIODevice &d = *leitor.Dispositivo();
    if (d.size() - inicio < 4 || !d.seek(d.size() - 4))
        return false;
    const qint32 carimbo = leitor.Int32();
    // Stamp 5.11 and anything from 5.12 up carry an 8-byte total; zero is the stampless 5.10
    // layout; every other value, negatives included, rejects the file.
    largo = carimbo == kCarimbo511 || carimbo >= kCarimbo512;
    return (largo || carimbo == 0) && d.seek(inicio);
}

void PularChunk(LeitorBinario &leitor)
{
    char marca[4];
    leitor.Bytes(marca, 4);
    if (std::memcmp(marca, kMarcaChunk, 4) != 0)
        throw FalhaFormato("bloco sem a marca EC2");
    for (;;) {
        const qint32 n = leitor.Int32();
        if (n == 0)
            return;
        // Negative lengths mark blocks stored raw; either sign is skipped by its magnitude.
        const qint64 tamanho = n < 0 ? -qint64(n) : qint64(n);
        if (tamanho > kTamanhoBloco)
            throw FalhaFormato("bloco maior que 16384 bytes");
        leitor.Pular(tamanho);
    }
}

} // namespace

TEstruturaContainer LerEstruturaContainer(QIODevice &Dispositivo)
{
    TEstruturaContainer r;
    if (!Dispositivo.isOpen() || !Dispositivo.isReadable() || Dispositivo.isSequential()) {
        r.Motivo = QStringLiteral("o arquivo não pode ser lido");
        return r;
    }
    const qint64 inicio = Dispositivo.pos();
    // The guard returns the device to where the walk began on every path, thrown failures
    // included.
    const auto voltar = qScopeGuard([&] { Dispositivo.seek(inicio); });
    LeitorBinario leitor(&Dispositivo);
    try {
        bool largo = false;
        if (!LerCarimbo(leitor, inicio, largo))
            throw FalhaFormato("o final do arquivo não é o de um arquivo de cópia");
        // For a 1000-byte file with a stamp, the list's closing zero must leave the position at
        // 996; without a stamp, at 1000.
        const qint64 fimLista = Dispositivo.size() - (largo ? 4 : 0);
        leitor.Texto(leitor.Int32(), kTamanhoMaximoNome); // the title
        if (largo)
            leitor.Int64();
        else
            leitor.Int32();
        if (leitor.Int32() < 0)
            throw FalhaFormato("número de arquivos negativo");
        for (;;) {
            const qint32 tamanhoNome = leitor.Int32();
            if (tamanhoNome == 0) {
                if (Dispositivo.pos() != fimLista)
                    throw FalhaFormato("o fim da lista não está no fim do arquivo");
                break;
            }
            const QByteArray nome = leitor.Texto(tamanhoNome, kTamanhoMaximoNome);
            // A continuation counts only after at least one entry and only when it ends exactly at
            // the end of the device.
            if (nome.startsWith(kPrefixoProximoDisco)) {
                // The rest of the set is in the next volume: this one ends here.
                if (r.Entradas == 0 || Dispositivo.pos() != Dispositivo.size())
                    throw FalhaFormato("continuação fora do lugar");
                break;
            }
            leitor.Int32(); // FileDate
            PularChunk(leitor);
            ++r.Entradas;
        }
        r.Valida = true;
    } catch (const FalhaFormato &e) {
        r.Valida = false;
        r.Motivo = QString::fromUtf8(e.what());
    }
    return r;
}

TEstruturaContainer LerEstruturaContainer(const QString &Caminho)
{
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        TEstruturaContainer r;
        r.Motivo = QStringLiteral("o arquivo não pode ser lido");
        return r;
    }
    return LerEstruturaContainer(arquivo);
}

bool ArquivoComEntradas(const QString &Caminho)
{
    const TEstruturaContainer estrutura = LerEstruturaContainer(Caminho);
    return estrutura.Valida && estrutura.Entradas > 0;
}

} // namespace arquivo_bck

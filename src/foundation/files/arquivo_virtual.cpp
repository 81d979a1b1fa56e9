/*
 * Answers each query about an archive entry from the path, date and size given at construction,
 * never touching the disk.
 */
#include "foundation/files/arquivo_virtual.h"

#include "foundation/files/descricao_tamanho.h"
#include "foundation/paths.h"

TArquivoVirtual::TArquivoVirtual(const QString &Caminho, const QDateTime &Data, qint64 Tamanho)
    : FCaminho(Caminho), FData(Data), FTamanho(Tamanho)
{
}

QString TArquivoVirtual::Nome() const { return caminhos::NomeArquivo(FCaminho); }
QString TArquivoVirtual::Extensao() const { return caminhos::Extensao(FCaminho); }
QString TArquivoVirtual::DescricaoTamanho() const { return ::DescricaoTamanho(FTamanho); }
// The static overload describes a size without building an entry.
QString TArquivoVirtual::DescricaoTamanho(qint64 Tamanho) { return ::DescricaoTamanho(Tamanho); }

#include "platform/rtl/Zip.h"

#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

namespace {

std::string ZipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// An archive opened for reading, closed (discarding nothing: it was never changed) on every path.
class TLeitor {
public:
    explicit TLeitor(const std::string& path) : m_path(path)
    {
        int code = 0;
        m_zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!m_zip) throw EArchiveError("Não foi possível abrir o arquivo compactado " + path + ": " + ZipErrorText(code));
    }
    ~TLeitor() { zip_discard(m_zip); }
    TLeitor(const TLeitor&) = delete;
    TLeitor& operator=(const TLeitor&) = delete;
    zip_t* Zip() const noexcept { return m_zip; }
    const std::string& Path() const noexcept { return m_path; }

private:
    std::string m_path;
    zip_t* m_zip = nullptr;
};

} // namespace

struct TZipArchive::Impl {
    std::string path;
    zip_t* zip = nullptr;
};

TZipArchive::TZipArchive(const std::string& path) : m_impl(std::make_unique<Impl>())
{
    m_impl->path = path;
    // libzip writes a temporary file beside `path` and renames it on close, so a failed run never
    // leaves half an archive.
    int code = 0;
    m_impl->zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_impl->zip)
        throw EArchiveError("Não foi possível criar o arquivo compactado " + path + ": " + ZipErrorText(code));
}

TZipArchive::~TZipArchive()
{
    if (m_impl && m_impl->zip) zip_discard(m_impl->zip);
}

void TZipArchive::AddFile(const std::string& file, const std::string& nameInArchive)
{
    if (!m_impl->zip) throw EArchiveError("O arquivo compactado " + m_impl->path + " já foi fechado");
    if (nameInArchive.empty() || nameInArchive.front() == '/')
        throw EArchiveError("Nome inválido para o arquivo compactado " + m_impl->path + ": '" + nameInArchive + "'");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw EFOpenError("Não foi possível abrir o arquivo " + file);
    {
        std::ifstream probe(file, std::ios::binary);
        if (!probe) throw EFOpenError("Não foi possível abrir o arquivo " + file);
    }
    zip_source_t* source = zip_source_file(m_impl->zip, file.c_str(), 0, -1);
    if (!source)
        throw EFOpenError("Não foi possível abrir o arquivo " + file + ": " + zip_strerror(m_impl->zip));
    const zip_int64_t index = zip_file_add(m_impl->zip, nameInArchive.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        throw EArchiveError("Não foi possível incluir " + nameInArchive + " em " + m_impl->path + ": " +
                            zip_strerror(m_impl->zip));
    }
    if (zip_set_file_compression(m_impl->zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0)
        throw EArchiveError("Compressão não suportada em " + m_impl->path + ": " + zip_strerror(m_impl->zip));
}

void TZipArchive::Close()
{
    if (!m_impl->zip) throw EArchiveError("O arquivo compactado " + m_impl->path + " já foi fechado");
    // libzip writes no file at all for an archive without entries.
    if (zip_get_num_entries(m_impl->zip, 0) == 0)
        throw EArchiveError("O arquivo compactado " + m_impl->path + " não tem nenhum arquivo");
    if (zip_close(m_impl->zip) != 0) {
        const std::string text = zip_strerror(m_impl->zip);
        zip_discard(m_impl->zip);
        m_impl->zip = nullptr;
        throw EArchiveError("Não foi possível gravar o arquivo compactado " + m_impl->path + ": " + text);
    }
    m_impl->zip = nullptr;
}

std::vector<TArchiveEntry> ZipEntries(const std::string& path)
{
    TLeitor leitor(path);
    std::vector<TArchiveEntry> entries;
    const zip_int64_t count = zip_get_num_entries(leitor.Zip(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(leitor.Zip(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
            throw EArchiveError("Entrada ilegível em " + path + ": " + zip_strerror(leitor.Zip()));
        entries.push_back({st.name ? st.name : "", st.size});
    }
    return entries;
}

std::string ZipReadEntry(const std::string& path, const std::string& name)
{
    TLeitor leitor(path);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(leitor.Zip(), name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw EArchiveError("Entrada " + name + " não encontrada em " + path);
    zip_file_t* f = zip_fopen(leitor.Zip(), name.c_str(), 0);
    if (!f) throw EArchiveError("Não foi possível ler " + name + " de " + path + ": " + zip_strerror(leitor.Zip()));
    std::string data(static_cast<size_t>(st.size), '\0');
    zip_int64_t lido = 0;
    while (lido < static_cast<zip_int64_t>(data.size())) {
        const zip_int64_t n = zip_fread(f, data.data() + lido, data.size() - static_cast<size_t>(lido));
        if (n <= 0) break;
        lido += n;
    }
    // A short read or a checksum mismatch (reported by the read that reaches the end) is damage.
    char extra;
    const zip_int64_t fim = lido == static_cast<zip_int64_t>(data.size()) ? zip_fread(f, &extra, 1) : -1;
    const std::string erro = fim != 0 ? zip_file_strerror(f) : std::string();
    zip_fclose(f);
    if (fim != 0) throw EArchiveError("Dados danificados em " + name + " de " + path + ": " + erro);
    return data;
}

// --- Compressed streams -----------------------------------------------------------------------------

namespace {

std::string LimiteTexto(std::size_t maxSize)
{
    return "O conteúdo descompactado passa do limite de " + std::to_string(maxSize) + " bytes";
}

// gzip or zlib through zlib's own header detection; the output never grows past maxSize.
std::string InflarStream(const std::string& data, std::size_t maxSize)
{
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) throw EArchiveError("Não foi possível iniciar a descompactação");
    std::string saida;
    char buffer[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            const std::string motivo = z.msg ? z.msg : (rc == Z_BUF_ERROR ? "dados incompletos" : "dados inválidos");
            inflateEnd(&z);
            throw EArchiveError("Conteúdo compactado danificado: " + motivo);
        }
        const std::size_t produzidos = sizeof buffer - z.avail_out;
        if (saida.size() + produzidos > maxSize) {
            inflateEnd(&z);
            throw EArchiveSizeLimit(LimiteTexto(maxSize));
        }
        saida.append(buffer, produzidos);
    }
    inflateEnd(&z);
    return saida;
}

std::string InflarZip(const std::string& data, std::size_t maxSize)
{
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* fonte = zip_source_buffer_create(data.data(), data.size(), 0, &erro);
    if (!fonte) {
        zip_error_fini(&erro);
        throw EArchiveError("Arquivo compactado inválido");
    }
    zip_t* zip = zip_open_from_source(fonte, ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    if (!zip) {
        zip_source_free(fonte);
        const std::string texto = zip_error_strerror(&erro);
        zip_error_fini(&erro);
        throw EArchiveError("Arquivo compactado inválido: " + texto);
    }
    zip_error_fini(&erro);
    struct TFecha {
        zip_t* z;
        ~TFecha() { zip_discard(z); }
    } fecha{zip};
    if (zip_get_num_entries(zip, 0) < 1) throw EArchiveError("Arquivo compactado sem conteúdo");
    zip_file_t* f = zip_fopen_index(zip, 0, 0);
    if (!f) throw EArchiveError("Arquivo compactado danificado: " + std::string(zip_strerror(zip)));
    std::string saida;
    char buffer[16384];
    zip_int64_t lidos = 0;
    while ((lidos = zip_fread(f, buffer, sizeof buffer)) > 0) {
        // The size the archive declares is not trusted: only the bytes actually inflated count.
        if (saida.size() + static_cast<std::size_t>(lidos) > maxSize) {
            zip_fclose(f);
            throw EArchiveSizeLimit(LimiteTexto(maxSize));
        }
        saida.append(buffer, static_cast<std::size_t>(lidos));
    }
    const bool falhou = lidos < 0;
    zip_fclose(f);
    if (falhou) throw EArchiveError("Arquivo compactado danificado");
    return saida;
}

} // namespace

std::string GzipCompress(const std::string& data)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EArchiveError("Não foi possível iniciar a compactação");
    std::string saida(deflateBound(&z, static_cast<uLong>(data.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = static_cast<uInt>(saida.size());
    const int rc = deflate(&z, Z_FINISH);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw EArchiveError("Falha ao compactar");
    saida.resize(z.total_out);
    return saida;
}

std::string InflateLimited(const std::string& data, std::size_t maxSize)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    if (data.size() >= 2 && b(0) == 0x1f && b(1) == 0x8b) return InflarStream(data, maxSize);
    if (data.size() >= 2 && (b(0) & 0x0f) == 8 && ((b(0) << 8) | b(1)) % 31 == 0) return InflarStream(data, maxSize);
    if (data.size() >= 4 && data.compare(0, 4, "PK\x03\x04") == 0) return InflarZip(data, maxSize);
    throw EArchiveError("Conteúdo não está compactado em gzip, zlib ou zip");
}

#include "payments/boleto/REVuBoleto.h"

#include "payments/boleto/REVuBoletoWS.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoClass.h"
#include "payments/boleto/print/REVuBoletoFCClass.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <string_view>
#include <vector>

TREVuBoleto::TREVuBoleto()
    : m_banco(std::make_unique<TREVuBanco>(*this)), m_cedente(std::make_unique<TREVuCedente>(*this)) {}

TREVuBoleto::~TREVuBoleto() {
    SetREVuBoletoFC(nullptr);
    // Titles refer to the selector and the beneficiary: they go first.
    m_listadeBoletos.Clear();
}

TREVuTitulo& TREVuBoleto::CriarTituloNaLista() {
    const int i = m_listadeBoletos.Add(std::make_unique<TREVuTitulo>(*this));
    return m_listadeBoletos.Objects(i);
}

void TREVuBoleto::SetREVuBoletoFC(TREVuBoletoFCClass* fc) {
    if (fc == m_boletoFC) return;
    TREVuBoletoFCClass* antigo = m_boletoFC;
    m_boletoFC = fc;
    if (antigo && antigo->m_boleto == this) antigo->m_boleto = nullptr;
    if (fc) {
        if (fc->m_boleto && fc->m_boleto != this) fc->m_boleto->m_boletoFC = nullptr;
        fc->m_boleto = this;
    }
}

void TREVuBoleto::EhObrigatorioAgencia() { m_banco->BancoClass().EhObrigatorioAgencia(); }
void TREVuBoleto::EhObrigatorioAgenciaDV() { m_banco->BancoClass().EhObrigatorioAgenciaDV(); }
void TREVuBoleto::EhObrigatorioConta() { m_banco->BancoClass().EhObrigatorioConta(); }
void TREVuBoleto::EhObrigatorioContaDV() { m_banco->BancoClass().EhObrigatorioContaDV(); }
void TREVuBoleto::EhObrigatorioNomeBeneficiario() { m_banco->BancoClass().EhObrigatorioNomeBeneficiario(); }
void TREVuBoleto::NaoPermiteFiltroWSNenhum() { m_banco->BancoClass().NaoPermiteFiltroWSNenhum(); }

// --- Remittance ----------------------------------------------------------------------------------

namespace {

// A return file larger than this is not a bank's return: it is refused before it is read whole.
constexpr std::size_t kTamanhoMaximoRetorno = 64u * 1024u * 1024u;

// The lines of `texto`, cut at CR LF, CR or LF; a break at the very end opens no line.
std::vector<std::string> Linhas(std::string_view texto) {
    std::vector<std::string> linhas;
    // A return file of many titles: one allocation per line, none for the list as it grows.
    linhas.reserve(static_cast<std::size_t>(std::count(texto.begin(), texto.end(), '\n')) + 1);
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fim = inicio;
        while (fim < texto.size() && texto[fim] != '\r' && texto[fim] != '\n') ++fim;
        linhas.emplace_back(texto.substr(inicio, fim - inicio));
        if (fim == texto.size()) break;
        inicio = fim + 1;
        if (texto[fim] == '\r' && inicio < texto.size() && texto[inicio] == '\n') ++inicio;
    }
    return linhas;
}

// Cuts the bytes of `entrada` into `linhas` as Linhas does, each line taken from the stream into a
// string of its own: a return of many titles is not held a second time as one text. Windows-1252,
// or UTF-8 with or without its mark: a UTF-8 file is read by characters, so its accented letters
// do not make the lines longer (a byte that breaks a line is never part of a UTF-8 sequence, so
// the text is UTF-8 when each of its lines is). Blank lines after the trailer are dropped (an
// editor or a transfer may leave them).
void LerLinhasRetorno(std::istream& entrada, const std::string& nome, TStringList& linhas) {
    std::string bloco(64 * 1024, '\0');
    std::string atual;          // a line that runs past the end of the block read
    bool pularLF = false;       // the last break was a CR: an LF right after it belongs to it
    bool utf8 = true;
    std::size_t lidos = 0;
    auto adicionar = [&](std::string linha) {
        if (utf8 && !IsValidUtf8(linha)) utf8 = false;
        linhas.Add(std::move(linha));
    };
    while (entrada) {
        entrada.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        const std::size_t n = static_cast<std::size_t>(entrada.gcount());
        lidos += n;
        if (lidos > kTamanhoMaximoRetorno) throw EREVuBoleto(nome + ": arquivo de retorno grande demais");
        const char* p = bloco.data();
        const char* const fim = p + n;
        while (p < fim) {
            if (pularLF) {
                pularLF = false;
                if (*p == '\n') {
                    ++p;
                    continue;
                }
            }
            const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(fim - p)));
            const char* const ateLF = lf ? lf : fim;
            const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(ateLF - p)));
            const char* const q = cr ? cr : ateLF;
            if (q == fim) {
                atual.append(p, static_cast<std::size_t>(fim - p));
                break;
            }
            if (atual.empty()) {
                adicionar(std::string(p, static_cast<std::size_t>(q - p)));
            } else {
                atual.append(p, static_cast<std::size_t>(q - p));
                adicionar(std::move(atual));
                atual.clear();
            }
            pularLF = *q == '\r';
            p = q + 1;
        }
    }
    if (entrada.bad()) throw EFOpenError("Cannot read file '" + nome + "'");
    if (!atual.empty()) adicionar(std::move(atual));

    if (linhas.Count() > 0 && StartsStr("\xEF\xBB\xBF", linhas[0])) linhas[0].erase(0, 3);
    else if (!utf8)
        for (int i = 0; i < linhas.Count(); ++i) linhas[i] = Win1252ToUtf8(linhas[i]);
    while (linhas.Count() > 0 && Trim(linhas[linhas.Count() - 1]).empty()) linhas.Delete(linhas.Count() - 1);
}

std::string Pasta(const std::string& configurada) {
    return configurada.empty() ? ExecutableDir() : ResolvePath(configurada);
}

}  // namespace

void TREVuBoleto::ChecarDadosObrigatorios() {
    TREVuBancoClass& layout = m_banco->BancoClass();
    layout.EhObrigatorioNomeBeneficiario();
    layout.EhObrigatorioConta();
    layout.EhObrigatorioContaDV();
    layout.EhObrigatorioAgencia();
    layout.EhObrigatorioAgenciaDV();
}

std::string TREVuBoleto::GerarRemessa(int NumeroRemessa) {
    if (m_listadeBoletos.Count() == 0) throw EREVuBoleto("Lista de Boletos está vazia");
    ChecarDadosObrigatorios();
    const std::string pasta = Pasta(DirArqRemessa);
    if (!DirectoryExists(pasta)) {
        try {
            ForceDirectories(pasta);
        } catch (const Exception&) {
        }
        if (!DirectoryExists(pasta)) throw EREVuBoleto("Diretório inválido:\r\n" + pasta);
    }
    std::ostringstream texto;
    const std::string nome = GerarRemessaStream(NumeroRemessa, texto);
    if (!nome.empty()) WriteFileBytes(nome, texto.str());
    return nome;
}

std::string TREVuBoleto::GerarRemessaStream(int NumeroRemessa, std::ostream& Stream) {
    if (m_listadeBoletos.Count() == 0) throw EREVuBoleto("Lista de Boletos está vazia");
    ChecarDadosObrigatorios();
    TREVuBancoClass& layout = m_banco->BancoClass();
    if (layout.Numero() == 77) {
        NumeroArquivo = NumeroRemessa;
        NomeArqRemessa.clear();
    }
    const std::string nome = layout.CalcularNomeArquivoRemessa();

    const bool c240 = LayoutRemessa == TREVuLayoutRemessa::c240;
    TStringList itens;
    if (c240) {
        itens.Add(layout.GerarRegistroHeader240(NumeroRemessa));
        for (int i = 0; i < m_listadeBoletos.Count(); ++i)
            itens.Add(layout.GerarRegistroTransacao240(m_listadeBoletos.Objects(i)));
        itens.Add(layout.GerarRegistroTrailler240(itens));
    } else {
        layout.GerarRegistroHeader400(NumeroRemessa, itens);
        for (int i = 0; i < m_listadeBoletos.Count(); ++i)
            layout.GerarRegistroTransacao400(m_listadeBoletos.Objects(i), itens);
        layout.GerarRegistroTrailler400(itens);
    }

    // A record of the wrong width means a field held a line break or was written too long: the
    // bank would read the rest of the file shifted, so nothing is written.
    const std::vector<int> larguras = layout.LargurasRegistroRemessa(LayoutRemessa);
    std::string aceitas;
    for (std::size_t i = 0; i < larguras.size(); ++i)
        aceitas += (i == 0 ? "" : i + 1 == larguras.size() ? " ou " : ", ") + std::to_string(larguras[i]);
    std::string bytes;
    int registro = 0;
    for (const std::string& item : itens) {
        std::vector<std::string> linhas = Linhas(item);
        if (linhas.empty()) linhas.emplace_back();
        for (const std::string& linha : linhas) {
            ++registro;
            const int tamanho = Length(linha);
            if (std::find(larguras.begin(), larguras.end(), tamanho) == larguras.end())
                throw EREVuBoleto("Registro " + std::to_string(registro) + " da remessa com " +
                                  std::to_string(tamanho) + " caracteres; o layout CNAB " +
                                  (c240 ? "240" : "400") + " do banco pede " + aceitas);
            bytes += RegistroRemessa(linha, layout.CamposCaixaPreservada(linha));
            bytes += "\r\n";
        }
    }
    Stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return nome;
}

// --- Return --------------------------------------------------------------------------------------

void TREVuBoleto::LerRetorno(std::istream* AStream) {
    std::string nome = "Stream de Retorno";
    std::ifstream arquivo;
    if (!AStream) {
        if (NomeArqRetorno.empty()) throw EREVuBoleto("NomeArqRetorno deve ser informado.");
        nome = FileExists(NomeArqRetorno) ? NomeArqRetorno
                                          : IncludeTrailingPathDelimiter(Pasta(DirArqRetorno)) + NomeArqRetorno;
        if (!FileExists(nome)) throw EREVuBoleto("Arquivo não encontrado:\r\n" + nome);
        if (std::filesystem::file_size(nome) > kTamanhoMaximoRetorno)
            throw EREVuBoleto(nome + ": arquivo de retorno grande demais");
        arquivo.open(nome, std::ios::binary);
        if (!arquivo) throw EFOpenError("Cannot open file '" + nome + "': " + std::strerror(errno));
        AStream = &arquivo;
    }
    AStream->clear();
    AStream->seekg(0);
    TStringList linhas;
    LerLinhasRetorno(*AStream, nome, linhas);
    if (linhas.Count() == 0)
        throw EREVuBoleto("O Arquivo de Retorno (" + nome + ")\r\nestá vazio.\r\n Não há dados para processar");

    const std::string& primeira = linhas[0];
    TREVuLayoutRemessa layout;
    std::string codigoBanco;
    switch (Length(primeira)) {
    case 240:
        if (Copy(primeira, 143, 1) != "2")
            throw EREVuBoleto(nome + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240 válido.");
        codigoBanco = Copy(primeira, 1, 3);
        layout = TREVuLayoutRemessa::c240;
        break;
    case 400:
        if (!StartsStr("02RETORNO", primeira))
            throw EREVuBoleto(nome + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400 válido.");
        codigoBanco = Copy(primeira, 77, 3);
        layout = TREVuLayoutRemessa::c400;
        break;
    default:
        throw EREVuBoleto(nome +
                          "\r\nNão é um arquivo de Retorno de cobrança CNAB240 ou CNAB400. Tamanho da linha inesperado.");
    }

    if (codigoBanco != PadLeft(IntToStr(m_banco->Numero()), 3, '0') &&
        codigoBanco != PadLeft(IntToStr(m_banco->NumeroCorrespondente()), 3, '0')) {
        if (!LeCedenteRetorno) throw EREVuBoleto("Arquivo de retorno de banco diferente do Cedente");
        const std::string carteira =
            codigoBanco == "637" && linhas.Count() > 1 ? Copy(linhas[1], 83, 3) : std::string("0");
        m_banco->SetTipoCobranca(GetTipoCobranca(StrToIntDef(codigoBanco, 0), carteira));
    }

    // The reader fills a fresh list; a damaged file gives nothing: the former titles and file
    // data come back.
    TListadeBoletos anteriores = std::move(m_listadeBoletos);
    m_listadeBoletos = TListadeBoletos();
    const TREVuLayoutRemessa layoutAnterior = LayoutRemessa;
    const int numeroAnterior = NumeroArquivo;
    const TDateTime dataAnterior = DataArquivo, creditoAnterior = DataCreditoLanc;
    LayoutRemessa = layout;
    try {
        TREVuBancoClass& leitor = m_banco->BancoClass();
        leitor.ConferirRetorno(linhas);
        leitor.LerRetornoLidoUmaVez(linhas, layout);
    } catch (...) {
        m_listadeBoletos = std::move(anteriores);
        LayoutRemessa = layoutAnterior;
        NumeroArquivo = numeroAnterior;
        DataArquivo = dataAnterior;
        DataCreditoLanc = creditoAnterior;
        throw;
    }
}

// --- Bank numbers and due-date factors -----------------------------------------------------------

TREVuTipoCobranca TREVuBoleto::GetTipoCobranca(int NumeroBanco, const std::string& Carteira) {
    using enum TREVuTipoCobranca;
    struct TBancoTipo {
        int numero;
        TREVuTipoCobranca tipo;
    };
    static const TBancoTipo kBancos[] = {
        {1, cobBancoDoBrasil},      {3, cobBancoDaAmazonia},     {4, cobBancoDoNordeste},
        {8, cobSantander},          {33, cobSantander},          {353, cobSantander},
        {21, cobBanestes},          {25, cobBancoAlfa},          {41, cobBanrisul},
        {47, cobBanese},            {70, cobBRB},                {77, cobBancoInter},
        {84, cobUniprimeNortePR},   {85, cobBancoCECRED},        {89, cobBancoCredisan},
        {91, cobUnicredRS},         {97, cobCrediSIS},           {99, cobUniprime},
        {104, cobCaixaEconomica},   {107, cobBancoBocomBBM},     {133, cobBancoCresol},
        {136, cobUnicredES},        {174, cobBancoPefisa},       {208, cobBTGPactual},
        {212, cobBancoOriginal},    {218, cobBS2},               {224, cobBancoFibra},
        {237, cobBradesco},         {246, cobBancoABCBrasil},    {274, cobMoneyPlus},
        {310, cobBancoVortx},       {322, cobBancoSulcredi},     {329, cobBancoQITechSCD},
        {336, cobBancoC6},          {341, cobItau},              {389, cobBancoMercantil},
        {399, cobHSBC},             {403, cobBancoCora},         {422, cobBancoSafra},
        {457, cobBancoUY3},         {461, cobBancoAsaas},        {604, cobBancoIndustrialBrasil},
        {633, cobBancoRendimento},  {655, cobBancoVotorantim},   {707, cobDaycoval},
        {745, cobCitiBank},         {748, cobSicred},            {756, cobBancoob},
    };
    if (NumeroBanco == 637) {
        const int carteira = StrToInt(Trim(Carteira));
        if (carteira == 109) return cobBancoSofisaItau;
        if (carteira == 121) return cobBancoSofisa;
        return cobBancoSofisaSantander;
    }
    if (NumeroBanco == 643) return StrToInt(Trim(Carteira)) == 9 ? cobBancoPineBradesco : cobBancoPine;
    for (const auto& b : kBancos)
        if (b.numero == NumeroBanco) return b.tipo;
    throw EREVuBoleto("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: " + IntToStr(NumeroBanco));
}

TDateTime TREVuBoleto::CalcularVencimentoBoletoFatorParaData(uint32_t AFatorVencimento, bool AReset22Fev2025) {
    if (AFatorVencimento == 0) return TDateTime();
    if (AReset22Fev2025) return EncodeDate(2025, 2, 22) + (static_cast<double>(AFatorVencimento) - 1000.0);
    return EncodeDate(1997, 10, 7) + static_cast<double>(AFatorVencimento);
}

// --- Web services --------------------------------------------------------------------------------

bool TREVuBoleto::Enviar() {
    if (Configuracoes.WebService.Operacao != TOperacao::tpConsulta && m_listadeBoletos.Count() == 0)
        throw EREVuBoleto("Lista de Boletos está vazia");
    ChecarDadosObrigatorios();
    std::unique_ptr<TBoletoWS> engine = CriarBoletoWS(*this);
    m_listaConsultaRetornoWeb.Clear();
    try {
        return engine->Enviar();
    } catch (const Exception& e) {
        const TRetornoEnvioClass* retorno = engine->RetornoBanco();
        if (!retorno || (retorno->CodRetorno == 0 && Trim(retorno->Msg).empty()))
            throw EREVuBoleto("Erro: " + e.Message());
        throw EREVuBoleto("Erro: " + IntToStr(retorno->CodRetorno) + "\r\n" + retorno->Msg + "\r\n");
    }
}

bool TREVuBoleto::GerarTokenAutenticacao(std::string& AToken, TDateTime& AValidadeToken) {
    AToken.clear();
    return CriarBoletoWS(*this)->NovoTokenAutenticacao(AToken, AValidadeToken);
}

#include "payments/boleto/REVuBoletoTitulo.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoBlocos.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/print/REVuBoletoFCClass.h"

#include "payments/pix/REVuPIXQRCode.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <utility>

namespace {

bool FimDeSemana(TDateTime data) {
    const int dia = DayOfWeek(data);
    return dia == 1 || dia == 7;
}

}  // namespace

// --- Working days ---------------------------------------------------------------------------------

int ContarDiasUteis(TDateTime inicio, TDateTime fim) {
    int dias = 0;
    const double ultimo = std::floor(fim.Value());
    for (double d = std::floor(inicio.Value()) + 1; d <= ultimo; ++d)
        if (!FimDeSemana(TDateTime(d))) ++dias;
    return dias;
}

TDateTime IncDiasUteis(TDateTime data, int dias) {
    // Holidays are not known here: only Saturdays and Sundays are skipped.
    auto proximoUtil = [](TDateTime d) {
        while (FimDeSemana(d)) d = IncDay(d, 1);
        return d;
    };
    data = proximoUtil(data);
    for (int i = 0; i < dias; ++i) data = proximoUtil(IncDay(data, 1));
    return data;
}

// --- TREVuOcorrencia ------------------------------------------------------------------------------

std::string TREVuOcorrencia::CodigoBanco() const { return m_titulo.REVuBoleto().Banco().TipoOcorrenciaToCod(Tipo); }

std::string TREVuOcorrencia::Descricao() const {
    return m_titulo.REVuBoleto().Banco().TipoOcorrenciaToDescricao(Tipo);
}

// --- TREVuBoletoPIXQRCode -------------------------------------------------------------------------

void TREVuBoletoPIXQRCode::PIXQRCodeDinamico(const std::string& AURL, const std::string& ATXID,
                                             const TREVuTitulo& ATitulo) {
    if (AURL.empty() || ATXID.empty()) throw EREVuBoleto("URL e TXID é obrigatório!");
    const TREVuCedente& cedente = ATitulo.REVuBoleto().Cedente();
    TREVuPIXQRCodeDinamico pix;
    pix.IgnoreErrors = true;
    pix.SetMerchantName(cedente.Nome);
    pix.SetMerchantCity(cedente.Cidade);
    pix.SetPostalCode(PadLeft(OnlyNumber(cedente.CEP), 8, '0'));
    pix.SetURL(AURL);
    emv = pix.AsString();
    url = AURL;
    txId = ATXID;
}

// --- TREVuListaTextos ----------------------------------------------------------------------------

TStringList& TREVuListaTextos::Entrega(TTextos& textos) {
    if (!textos.lista) {
        auto lista = std::make_unique<TStringList>();
        for (std::string& s : textos.itens) lista->Add(std::move(s));
        textos.itens = std::vector<std::string>();
        textos.lista = std::move(lista);
    }
    return *textos.lista;
}

TStringList& TREVuListaTextos::Lista() {
    if (!m_textos) m_textos = std::make_unique<TTextos>();
    return Entrega(*m_textos);
}

const TStringList& TREVuListaTextos::Lista() const {
    static const TStringList kVazia;
    // Handing the texts to a TStringList changes how they are kept, not what they are.
    return m_textos ? Entrega(*m_textos) : kVazia;
}

const std::vector<std::string>& TREVuListaTextos::Itens() const noexcept {
    static const std::vector<std::string> kNenhum;
    if (!m_textos) return kNenhum;
    return m_textos->lista ? m_textos->lista->Items() : m_textos->itens;
}

const std::string& TREVuListaTextos::operator[](int i) const {
    if (m_textos && !m_textos->lista && i >= 0 && i < Count()) return m_textos->itens[static_cast<std::size_t>(i)];
    return Lista()[i];  // the list's own answer, its error for an index outside it included
}

std::string& TREVuListaTextos::operator[](int i) {
    if (m_textos && !m_textos->lista && i >= 0 && i < Count()) return m_textos->itens[static_cast<std::size_t>(i)];
    return Lista()[i];
}

int TREVuListaTextos::Add(std::string s) {
    if (!m_textos) m_textos = std::make_unique<TTextos>();
    if (m_textos->lista) return m_textos->lista->Add(std::move(s));
    m_textos->itens.push_back(std::move(s));
    return Count() - 1;
}

void TREVuListaTextos::Clear() noexcept {
    if (!m_textos) return;
    if (m_textos->lista) m_textos->lista->Clear();
    else m_textos->itens.clear();
}

std::string TREVuListaTextos::Text() const {
    if (m_textos && m_textos->lista) return m_textos->lista->Text();
    // As TStringList's own Text, with its line break.
    static const std::string quebra = TStringList().LineBreak;
    std::string texto;
    for (const std::string& s : Itens()) {
        texto += s;
        texto += quebra;
    }
    return texto;
}

void TREVuListaTextos::Copia(const TREVuListaTextos& outra) {
    if (!outra.m_textos) {
        m_textos.reset();
        return;
    }
    auto textos = std::make_unique<TTextos>();
    if (outra.m_textos->lista) textos->lista = std::make_unique<TStringList>(*outra.m_textos->lista);
    else textos->itens = outra.m_textos->itens;
    m_textos = std::move(textos);
}

// --- TREVuTitulo ----------------------------------------------------------------------------------

// An instrumented build (GCC's and Clang's address sanitizer) keeps the allocator's checks of
// every title: the pool would hide a title used after it was freed.
#if defined(__SANITIZE_ADDRESS__)
#define QUELVAR_TITULOS_SEM_BLOCOS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUELVAR_TITULOS_SEM_BLOCOS 1
#endif
#endif

#if !defined(QUELVAR_TITULOS_SEM_BLOCOS)
namespace {

// Never destroyed: a title freed while the program ends still finds its block.
TREVuBlocosDeObjetos& BlocosDeTitulos()
{
    static auto* blocos = new TREVuBlocosDeObjetos(sizeof(TREVuTitulo));
    return *blocos;
}

}  // namespace
#endif

void* TREVuTitulo::operator new(std::size_t tamanho)
{
#if defined(QUELVAR_TITULOS_SEM_BLOCOS)
    return ::operator new(tamanho);
#else
    return tamanho == sizeof(TREVuTitulo) ? BlocosDeTitulos().Aloca() : ::operator new(tamanho);
#endif
}

void TREVuTitulo::operator delete(void* p, std::size_t tamanho) noexcept
{
    // The unsized form: compilers that leave sized deallocation off by default (Clang) declare
    // no sized global operator delete.
#if defined(QUELVAR_TITULOS_SEM_BLOCOS)
    static_cast<void>(tamanho);
    ::operator delete(p);
#else
    if (tamanho == sizeof(TREVuTitulo))
        BlocosDeTitulos().Libera(p);
    else
        ::operator delete(p);
#endif
}

TREVuTitulo::TREVuTitulo(TREVuBoleto& owner) : m_boleto(owner), m_ocorrencia(*this) {
    LocalPagamento = owner.Banco().LocalPagamento();
    DataProcessamento = Now();
    CaracTitulo = owner.Cedente().CaracTitulo;
    CarteiraEnvio = owner.Cedente().ResponEmissao == TREVuResponEmissao::tbCliEmite ? TREVuCarteiraEnvio::tceCedente
                                                                                    : TREVuCarteiraEnvio::tceBanco;
}

TREVuSacado& TREVuTitulo::Sacado() {
    if (!m_sacado) m_sacado = std::make_unique<TREVuSacado>();
    return *m_sacado;
}

const TREVuSacado& TREVuTitulo::Sacado() const noexcept {
    static const TREVuSacado kNenhum;
    return m_sacado ? *m_sacado : kNenhum;
}

TREVuBoletoRetornoWS& TREVuTitulo::RetornoWeb() {
    if (!m_retornoWeb) m_retornoWeb = std::make_unique<TREVuBoletoRetornoWS>();
    return *m_retornoWeb;
}

const TREVuBoletoRetornoWS& TREVuTitulo::RetornoWeb() const noexcept {
    static const TREVuBoletoRetornoWS kNenhum;
    return m_retornoWeb ? *m_retornoWeb : kNenhum;
}

const std::string& TREVuTitulo::NossoNumero() {
    const int tamanho = m_boleto.Banco().CalcularTamMaximoNossoNumero(m_carteira, m_nossoNumero,
                                                                       m_boleto.Cedente().Convenio);
    const std::string& doBanco = std::as_const(*this).RetornoWeb().DadosRet.TituloRet.NossoNumero;
    if ((m_nossoNumero == "0" || m_nossoNumero == StringOfChar('0', tamanho)) && !doBanco.empty())
        m_nossoNumero = doBanco;
    return m_nossoNumero;
}

void TREVuTitulo::SetNossoNumero(const std::string& value) {
    const std::string digitos = OnlyNumber(value);
    const int tamanho = m_boleto.Banco().CalcularTamMaximoNossoNumero(m_carteira, digitos, m_boleto.Cedente().Convenio);
    if (Length(digitos) > tamanho) throw EREVuBoleto("Tamanho Máximo do Nosso Número é: " + std::to_string(tamanho));
    m_nossoNumero = PadLeft(digitos, tamanho, '0');
}

void TREVuTitulo::SetNossoNumeroRetorno(const std::string& value, bool comoEsta) {
    std::string digitos = OnlyNumber(value);
    if (comoEsta) {
        m_nossoNumero = digitos;
        return;
    }
    const int tamanho = m_boleto.Banco().CalcularTamMaximoNossoNumero(m_carteira, digitos, m_boleto.Cedente().Convenio);
    // Zeros that only fill a wider field of the file are no part of the number.
    std::size_t zeros = 0;
    while (Length(digitos) - static_cast<int>(zeros) > tamanho && digitos[zeros] == '0') ++zeros;
    digitos.erase(0, zeros);
    m_nossoNumero = Length(digitos) >= tamanho ? digitos : PadLeft(digitos, tamanho, '0');
}

void TREVuTitulo::SetCarteira(const std::string& value) {
    if (value == m_carteira) return;
    m_carteira = value;
    const int tamanho = m_boleto.Banco().TamanhoCarteira();
    int numero = 0;
    // A bank that declares no width would store an empty carteira: the value stays as given.
    if (tamanho > 0 && TryStrToInt(Trim(value), numero) && numero > 0)
        m_carteira = PadLeft(IntToStr(numero), tamanho, '0');
}

void TREVuTitulo::SetCodigoMora(const std::string& value) {
    if (value == m_codigoMora) return;
    if (value.empty() || m_boleto.Banco().CodigosMoraAceitos().find(value) == std::string::npos)
        throw EREVuBoleto("Código de Mora/Juros informado não é permitido para este banco!");
    m_codigoMora = value;
}

void TREVuTitulo::SetCodigoGeracao(const std::string& value) {
    if (value == m_codigoGeracao) return;
    const bool doBanco = Length(value) == 3 && m_boleto.Cedente().ResponEmissao == TREVuResponEmissao::tbBancoEmite;
    if (!doBanco && (value.empty() || m_boleto.Banco().CodigosGeracaoAceitos().find(value) == std::string::npos))
        throw EREVuBoleto("Código de Geração Inválido!");
    m_codigoGeracao = value;
}

void TREVuTitulo::SetVencimento(TDateTime value) {
    if (value == m_vencimento) return;
    m_vencimento = value;
    AtualizarDadosProtesto();
    AtualizarDadosNegativacao();
}

void TREVuTitulo::SetDataProtesto(TDateTime value) {
    if (value == m_dataProtesto) return;
    m_dataProtesto = (m_tipoDiasProtesto == TREVuTipoDiasIntrucao::diUteis) ? IncDiasUteis(value, 0) : value;
    m_diasDeProtesto = 0;
    AtualizarDadosProtesto();
}

void TREVuTitulo::SetDiasDeProtesto(int value) {
    if (value == m_diasDeProtesto) return;
    m_diasDeProtesto = value;
    m_dataProtesto = TDateTime();
    AtualizarDadosProtesto();
}

void TREVuTitulo::SetTipoDiasProtesto(TREVuTipoDiasIntrucao value) {
    if (value == m_tipoDiasProtesto) return;
    m_tipoDiasProtesto = value;
    if (m_diasDeProtesto > 0) m_dataProtesto = TDateTime();
    AtualizarDadosProtesto();
}

void TREVuTitulo::SetDataNegativacao(TDateTime value) {
    if (value == m_dataNegativacao) return;
    m_dataNegativacao = (m_tipoDiasNegativacao == TREVuTipoDiasIntrucao::diUteis) ? IncDiasUteis(value, 0) : value;
    m_diasDeNegativacao = 0;
    AtualizarDadosNegativacao();
}

void TREVuTitulo::SetDiasDeNegativacao(int value) {
    if (value == m_diasDeNegativacao) return;
    m_diasDeNegativacao = value;
    m_dataNegativacao = TDateTime();
    AtualizarDadosNegativacao();
}

void TREVuTitulo::SetTipoDiasNegativacao(TREVuTipoDiasIntrucao value) {
    if (value == m_tipoDiasNegativacao) return;
    m_tipoDiasNegativacao = value;
    if (m_diasDeNegativacao > 0) m_dataNegativacao = TDateTime();
    AtualizarDadosNegativacao();
}

namespace {

// Keeps one (date, days) pair consistent with the due date: a date gives the days, otherwise
// days give the date. Working days skip weekends only (no holiday calendar).
void AtualizarDataEDias(TDateTime vencimento, TREVuTipoDiasIntrucao tipo, TDateTime& data, int& dias) {
    if (vencimento.Value() <= 0) return;
    const bool uteis = tipo == TREVuTipoDiasIntrucao::diUteis;
    if (data.Value() > 0)
        dias = uteis ? ContarDiasUteis(vencimento, data) : DaysBetween(data, vencimento);
    else if (dias > 0)
        data = uteis ? IncDiasUteis(vencimento, dias) : IncDay(vencimento, dias);
}

}  // namespace

void TREVuTitulo::AtualizarDadosProtesto() {
    AtualizarDataEDias(m_vencimento, m_tipoDiasProtesto, m_dataProtesto, m_diasDeProtesto);
}

void TREVuTitulo::AtualizarDadosNegativacao() {
    AtualizarDataEDias(m_vencimento, m_tipoDiasNegativacao, m_dataNegativacao, m_diasDeNegativacao);
}

bool TREVuTitulo::LayoutCarne() const {
    const TREVuBoletoFCClass* fc = m_boleto.REVuBoletoFC();
    return fc && fc->LayOut == TREVuBolLayOut::lCarne;
}

void TREVuTitulo::SetParcela(int value) {
    if (value == m_parcela) return;
    if (LayoutCarne() && value > m_totalParcelas)
        throw EREVuBoleto("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
    m_parcela = value;
}

void TREVuTitulo::SetTotalParcelas(int value) {
    if (value == m_totalParcelas) return;
    if (LayoutCarne() && value < m_parcela)
        throw EREVuBoleto("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
    m_totalParcelas = value;
}

void TREVuTitulo::SetValorDocumento(Currency value) {
    // The amount is exact here, so a half is a true half and goes to the even cent.
    m_valorDocumento = value.RoundTo(2, TRoundingMode::HalfEven);
}

TREVuBoletoPIXQRCode& TREVuTitulo::QrCode() {
    if (!m_qrCode) m_qrCode = std::make_unique<TREVuBoletoPIXQRCode>();
    TREVuBoletoPIXQRCode& qrCode = *m_qrCode;
    if (qrCode.emv.empty()) {
        const TREVuBoletoTituloRet& ret = std::as_const(*this).RetornoWeb().DadosRet.TituloRet;
        qrCode.emv = ret.EMV;
        qrCode.url = ret.URL;
        qrCode.txId = ret.TxId;
    }
    return qrCode;
}

TREVuListadeNFes& TREVuTitulo::ListaDadosNFe() {
    if (!m_listaDadosNFe) m_listaDadosNFe = std::make_unique<TREVuListadeNFes>();
    return *m_listaDadosNFe;
}

TREVuDadosNFe& TREVuTitulo::CriarNFeNaLista() {
    TREVuListadeNFes& lista = ListaDadosNFe();
    const int i = lista.Add(std::make_unique<TREVuDadosNFe>());
    return lista.Objects(i);
}

#include "payments/boleto/REVuBoletoTitulo.h"

#include "payments/boleto/REVuBoleto.h"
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

TREVuListaTextos& TREVuListaTextos::operator=(TREVuListaTextos&& outra) noexcept {
    if (this != &outra) {
        Libera();
        m_p = outra.m_p;
        outra.m_p = 0;
    }
    return *this;
}

void TREVuListaTextos::Libera() noexcept {
    if (std::string* unico = Unico()) delete unico;
    else delete Textos();
    m_p = 0;
}

TREVuListaTextos::TTextos& TREVuListaTextos::Juntos() const {
    if (TTextos* textos = Textos(); textos && m_p) return *textos;
    auto textos = std::make_unique<TTextos>();
    if (std::string* unico = Unico()) {
        textos->itens.push_back(std::move(*unico));
        delete unico;
    }
    m_p = reinterpret_cast<std::uintptr_t>(textos.release());
    return *Textos();
}

TStringList& TREVuListaTextos::Entrega(TTextos& textos) {
    if (!textos.lista) {
        auto lista = std::make_unique<TStringList>();
        for (std::string& s : textos.itens) lista->Add(std::move(s));
        textos.itens = std::vector<std::string>();
        textos.lista = std::move(lista);
    }
    return *textos.lista;
}

TStringList& TREVuListaTextos::Lista() { return Entrega(Juntos()); }

const TStringList& TREVuListaTextos::Lista() const {
    static const TStringList kVazia;
    return m_p ? Entrega(Juntos()) : kVazia;
}

int TREVuListaTextos::Count() const noexcept {
    if (!m_p) return 0;
    if (Unico()) return 1;
    const TTextos& textos = *Textos();
    return textos.lista ? textos.lista->Count() : static_cast<int>(textos.itens.size());
}

const std::string* TREVuListaTextos::begin() const noexcept {
    if (!m_p) return nullptr;
    if (std::string* unico = Unico()) return unico;
    const TTextos& textos = *Textos();
    return textos.lista ? textos.lista->Items().data() : textos.itens.data();
}

const std::string& TREVuListaTextos::operator[](int i) const {
    if (i >= 0 && i < Count() && !(Textos() && Textos()->lista)) return begin()[i];
    return Lista()[i];  // the list's own answer, its error for an index outside it included
}

std::string& TREVuListaTextos::operator[](int i) {
    if (i >= 0 && i < Count() && !(Textos() && Textos()->lista)) return const_cast<std::string&>(begin()[i]);
    return Lista()[i];
}

int TREVuListaTextos::Add(std::string s) {
    if (!m_p) {
        m_p = reinterpret_cast<std::uintptr_t>(new std::string(std::move(s))) | 1u;
        return 0;
    }
    TTextos& textos = Juntos();
    if (textos.lista) return textos.lista->Add(std::move(s));
    textos.itens.push_back(std::move(s));
    return static_cast<int>(textos.itens.size()) - 1;
}

void TREVuListaTextos::Clear() noexcept {
    if (Unico()) {
        Libera();
    } else if (TTextos* textos = Textos()) {
        // A TStringList handed out stays the list's own.
        if (textos->lista) textos->lista->Clear();
        else textos->itens.clear();
    }
}

std::string TREVuListaTextos::Text() const {
    if (TTextos* textos = Textos(); textos && textos->lista) return textos->lista->Text();
    // As TStringList's own Text, with its line break.
    static const std::string quebra = TStringList().LineBreak;
    std::string texto;
    for (const std::string& s : *this) {
        texto += s;
        texto += quebra;
    }
    return texto;
}

void TREVuListaTextos::Copia(const TREVuListaTextos& outra) {
    if (!outra.m_p) {
        Libera();
        return;
    }
    if (const std::string* unico = outra.Unico()) {
        auto copia = std::make_unique<std::string>(*unico);
        Libera();
        m_p = reinterpret_cast<std::uintptr_t>(copia.release()) | 1u;
        return;
    }
    auto textos = std::make_unique<TTextos>();
    if (outra.Textos()->lista) textos->lista = std::make_unique<TStringList>(*outra.Textos()->lista);
    else textos->itens = outra.Textos()->itens;
    Libera();
    m_p = reinterpret_cast<std::uintptr_t>(textos.release());
}

// --- TREVuTitulo ----------------------------------------------------------------------------------

TREVuTitulo::TREVuTitulo(TREVuBoleto& owner) : m_boleto(owner), m_ocorrencia(*this) {
    // The titles a thread makes in a row (those of a return file) share one copy of the bank's text.
    thread_local std::shared_ptr<const std::string> ultimo;
    const std::string& local = owner.Banco().LocalPagamento();
    if (!ultimo || *ultimo != local) ultimo = std::make_shared<const std::string>(local);
    LocalPagamento = TREVuTextoPartilhado::Partilhando(ultimo);
    DataProcessamento = Now();
    CaracTitulo = owner.Cedente().CaracTitulo;
    CarteiraEnvio = owner.Cedente().ResponEmissao == TREVuResponEmissao::tbCliEmite ? TREVuCarteiraEnvio::tceCedente
                                                                                    : TREVuCarteiraEnvio::tceBanco;
}

TREVuTitulo::TRaros& TREVuTitulo::Raros() {
    if (!m_raros) m_raros = std::make_unique<TRaros>();
    return *m_raros;
}

const TREVuTitulo::TRaros& TREVuTitulo::RarosLidos() const noexcept {
    static const TRaros kPadrao;
    return m_raros ? *m_raros : kPadrao;
}

TREVuTituloEmissao& TREVuTitulo::Emissao() {
    if (!m_emissao) m_emissao = std::make_unique<TREVuTituloEmissao>();
    return *m_emissao;
}

const TREVuTituloEmissao& TREVuTitulo::Emissao() const noexcept {
    static const TREVuTituloEmissao kPadrao;
    return m_emissao ? *m_emissao : kPadrao;
}

TREVuSacado& TREVuTitulo::Sacado() {
    std::unique_ptr<TREVuSacado>& sacado = Raros().sacado;
    if (!sacado) sacado = std::make_unique<TREVuSacado>();
    return *sacado;
}

const TREVuSacado& TREVuTitulo::Sacado() const noexcept {
    static const TREVuSacado kNenhum;
    const TREVuSacado* sacado = RarosLidos().sacado.get();
    return sacado ? *sacado : kNenhum;
}

TREVuBoletoRetornoWS& TREVuTitulo::RetornoWeb() {
    std::unique_ptr<TREVuBoletoRetornoWS>& retorno = Raros().retornoWeb;
    if (!retorno) retorno = std::make_unique<TREVuBoletoRetornoWS>();
    return *retorno;
}

const TREVuBoletoRetornoWS& TREVuTitulo::RetornoWeb() const noexcept {
    static const TREVuBoletoRetornoWS kNenhum;
    const TREVuBoletoRetornoWS* retorno = RarosLidos().retornoWeb.get();
    return retorno ? *retorno : kNenhum;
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
    if (value == CodigoMora()) return;
    if (value.empty() || m_boleto.Banco().CodigosMoraAceitos().find(value) == std::string::npos)
        throw EREVuBoleto("Código de Mora/Juros informado não é permitido para este banco!");
    Raros().codigoMora = value;
}

void TREVuTitulo::SetCodigoGeracao(const std::string& value) {
    if (value == CodigoGeracao()) return;
    const bool doBanco = Length(value) == 3 && m_boleto.Cedente().ResponEmissao == TREVuResponEmissao::tbBancoEmite;
    if (!doBanco && (value.empty() || m_boleto.Banco().CodigosGeracaoAceitos().find(value) == std::string::npos))
        throw EREVuBoleto("Código de Geração Inválido!");
    Raros().codigoGeracao = value;
}

void TREVuTitulo::SetVencimento(TDateTime value) {
    if (value == m_vencimento) return;
    m_vencimento = value;
    // Without the rare data there are no protest or negativação dates or days to follow it.
    if (!m_raros) return;
    AtualizarDadosProtesto();
    AtualizarDadosNegativacao();
}

void TREVuTitulo::SetDataProtesto(TDateTime value) {
    if (value == DataProtesto()) return;
    TRaros& r = Raros();
    r.dataProtesto = (r.tipoDiasProtesto == TREVuTipoDiasIntrucao::diUteis) ? IncDiasUteis(value, 0) : value;
    r.diasDeProtesto = 0;
    AtualizarDadosProtesto();
}

void TREVuTitulo::SetDiasDeProtesto(int value) {
    if (value == DiasDeProtesto()) return;
    TRaros& r = Raros();
    r.diasDeProtesto = value;
    r.dataProtesto = TDateTime();
    AtualizarDadosProtesto();
}

void TREVuTitulo::SetTipoDiasProtesto(TREVuTipoDiasIntrucao value) {
    if (value == TipoDiasProtesto()) return;
    TRaros& r = Raros();
    r.tipoDiasProtesto = value;
    if (r.diasDeProtesto > 0) r.dataProtesto = TDateTime();
    AtualizarDadosProtesto();
}

void TREVuTitulo::SetDataNegativacao(TDateTime value) {
    if (value == DataNegativacao()) return;
    TRaros& r = Raros();
    r.dataNegativacao = (r.tipoDiasNegativacao == TREVuTipoDiasIntrucao::diUteis) ? IncDiasUteis(value, 0) : value;
    r.diasDeNegativacao = 0;
    AtualizarDadosNegativacao();
}

void TREVuTitulo::SetDiasDeNegativacao(int value) {
    if (value == DiasDeNegativacao()) return;
    TRaros& r = Raros();
    r.diasDeNegativacao = value;
    r.dataNegativacao = TDateTime();
    AtualizarDadosNegativacao();
}

void TREVuTitulo::SetTipoDiasNegativacao(TREVuTipoDiasIntrucao value) {
    if (value == TipoDiasNegativacao()) return;
    TRaros& r = Raros();
    r.tipoDiasNegativacao = value;
    if (r.diasDeNegativacao > 0) r.dataNegativacao = TDateTime();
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
    TRaros& r = Raros();
    AtualizarDataEDias(m_vencimento, r.tipoDiasProtesto, r.dataProtesto, r.diasDeProtesto);
}

void TREVuTitulo::AtualizarDadosNegativacao() {
    TRaros& r = Raros();
    AtualizarDataEDias(m_vencimento, r.tipoDiasNegativacao, r.dataNegativacao, r.diasDeNegativacao);
}

bool TREVuTitulo::LayoutCarne() const {
    const TREVuBoletoFCClass* fc = m_boleto.REVuBoletoFC();
    return fc && fc->LayOut == TREVuBolLayOut::lCarne;
}

void TREVuTitulo::SetParcela(int value) {
    if (value == Parcela()) return;
    if (LayoutCarne() && value > TotalParcelas())
        throw EREVuBoleto("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
    Raros().parcela = value;
}

void TREVuTitulo::SetTotalParcelas(int value) {
    if (value == TotalParcelas()) return;
    if (LayoutCarne() && value < Parcela())
        throw EREVuBoleto("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
    Raros().totalParcelas = value;
}

void TREVuTitulo::SetValorDocumento(Currency value) {
    // The amount is exact here, so a half is a true half and goes to the even cent.
    m_valorDocumento = value.RoundTo(2, TRoundingMode::HalfEven);
}

TREVuBoletoPIXQRCode& TREVuTitulo::QrCode() {
    std::unique_ptr<TREVuBoletoPIXQRCode>& doTitulo = Raros().qrCode;
    if (!doTitulo) doTitulo = std::make_unique<TREVuBoletoPIXQRCode>();
    TREVuBoletoPIXQRCode& qrCode = *doTitulo;
    if (qrCode.emv.empty()) {
        const TREVuBoletoTituloRet& ret = std::as_const(*this).RetornoWeb().DadosRet.TituloRet;
        qrCode.emv = ret.EMV;
        qrCode.url = ret.URL;
        qrCode.txId = ret.TxId;
    }
    return qrCode;
}

TREVuListadeNFes& TREVuTitulo::ListaDadosNFe() {
    std::unique_ptr<TREVuListadeNFes>& lista = Raros().listaDadosNFe;
    if (!lista) lista = std::make_unique<TREVuListadeNFes>();
    return *lista;
}

TREVuDadosNFe& TREVuTitulo::CriarNFeNaLista() {
    TREVuListadeNFes& lista = ListaDadosNFe();
    const int i = lista.Add(std::make_unique<TREVuDadosNFe>());
    return lista.Objects(i);
}

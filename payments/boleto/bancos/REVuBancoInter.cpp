// Banco Inter: identity, the nosso-número length and digit, barcode and printed fields, the
// remittance file name, the CNAB 400 remittance (registration, e-mail and guarantor records) and
// return, and the code tables.

#include "payments/boleto/bancos/REVuBancoInter.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <initializer_list>

REVU_REGISTRAR_BANCO(TREVuBancoInter, cobBancoInter);

namespace {

using campos::Brancos;
using campos::Data6;
using campos::DataDefinida;
using campos::DiasEntre;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

bool Carteira112(const TREVuTitulo& t) { return Trim(t.Carteira()) == "112"; }

// The pieces joined by single blanks, without blanks at the ends or runs of them.
std::string Juntar(std::initializer_list<std::string> partes) {
    std::string junto;
    for (const std::string& parte : partes) junto += TextoRemessa(parte) + " ";
    std::string saida;
    for (char c : Trim(junto))
        if (c != ' ' || saida.back() != ' ') saida += c;
    return saida;
}

std::string TipoDesconto(TREVuTipoDesconto tipo) {
    switch (tipo) {
    case TREVuTipoDesconto::tdValorFixoAteDataInformada: return "1";
    case TREVuTipoDesconto::tdValorAntecipacaoDiaCorrido: return "2";
    case TREVuTipoDesconto::tdValorAntecipacaoDiaUtil: return "3";
    case TREVuTipoDesconto::tdPercentualAteDataInformada: return "4";
    case TREVuTipoDesconto::tdPercentualSobreValorNominalDiaCorrido: return "5";
    case TREVuTipoDesconto::tdPercentualSobreValorNominalDiaUtil: return "6";
    default: return "0";
    }
}

std::string TipoPessoa(TREVuPessoa pessoa) {
    return pessoa == TREVuPessoa::pFisica ? "01" : pessoa == TREVuPessoa::pJuridica ? "02" : "99";
}

std::string Sequencia(const TStringList& remessa) {
    return CampoNumero(IntToStr(remessa.Count() + 1), 6, "Sequência do registro");
}

}  // namespace

TREVuBancoInter::TREVuBancoInter(TREVuBanco& owner) : TREVuBancoCodigos400(owner) {
    m_digito = 9;
    m_nome = "INTER";
    m_numero = 77;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 9;
    m_tamanhoCarteira = 3;
    m_codigosMoraAceitos = "012";
}

std::string TREVuBancoInter::GetLocalPagamento() { return "Pagavel em qualquer banco até o vencimento."; }

// The length follows the title's carteira: a layout-wide value changed by each title asked about
// would zero-fill the next title of another carteira wrongly.
int TREVuBancoInter::CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string&, const std::string&) {
    return Trim(Carteira) == "112" ? 11 : 10;
}

namespace {

// The title's nosso número zero-filled to its carteira's length.
std::string NossoNumeroCheio(TREVuBancoInter& banco, TREVuTitulo& t) {
    return CampoNumero(t.NossoNumero(), banco.CalcularTamMaximoNossoNumero(t.Carteira()), "Nosso Número");
}

}  // namespace

std::string TREVuBancoInter::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo10(Cedente().Agencia() + ATitulo.Carteira() + NossoNumeroCheio(*this, ATitulo));
}

std::string TREVuBancoInter::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    if (StrToInt64Def(ATitulo.NossoNumero(), 0) == 0)
        throw Exception("Banco " + m_nome + " Nosso Número não Informado");
    const TREVuCedente& c = Cedente();
    const std::string nosso = NossoNumeroCheio(*this, ATitulo);
    return MontarCodigoBarrasCampoLivre(
        ATitulo, CampoNumero(c.Agencia(), 4, "Agência") + CampoNumero(ATitulo.Carteira(), 3, "Carteira") +
                     CampoNumero(c.CodigoCedente, 7, "Código do cedente") + nosso +
                     (Carteira112(ATitulo) ? std::string() : CalcularDigitoVerificador(ATitulo)));
}

std::string TREVuBancoInter::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    const std::string nosso = NossoNumeroCheio(*this, ATitulo);
    return c.Agencia() + c.AgenciaDigito + "/" + ATitulo.Carteira() + "/" + nosso.substr(0, 10) + "-" +
           (Carteira112(ATitulo) ? nosso.substr(10, 1) : CalcularDigitoVerificador(ATitulo));
}

std::string TREVuBancoInter::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + c.AgenciaDigito + "/" + c.Conta();
}

std::string TREVuBancoInter::CalcularNomeArquivoRemessa() {
    TREVuBoleto& boleto = Boleto();
    boleto.NomeArqRemessa =
        "CI400_001_" + CampoNumero(IntToStr(boleto.NumeroArquivo), 7, "Número do arquivo de remessa") + ".rem";
    return PastaArquivoRemessa() + boleto.NomeArqRemessa;
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoInter::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    aRemessa.Add("01REMESSA01" + CampoTexto("COBRANCA", 15) + Brancos(20) + CampoTexto(Cedente().Nome, 30) + "077" +
                 CampoTexto(m_nome, 15) + FormatDateTime("ddmmyy", Boleto().Agora()) + Brancos(10) +
                 CampoNumero(IntToStr(NumeroRemessa), 7, "Número da remessa") + Brancos(277) + "000001");
}

void TREVuBancoInter::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    TREVuTitulo& t = ATitulo;
    // The record has no instruction code: anything but a registration would be registered.
    if (t.OcorrenciaOriginal().Tipo != Oc::toRemessaRegistrar) codigos400::RecusarInstrucao(t);
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = t.Sacado();
    const bool multa = t.PercentualMulta > 0;
    const bool juros = t.ValorMoraJuros > 0;
    const bool jurosDia = juros && t.CodigoMoraJuros == TREVuCodigoJuros::cjValorDia;
    const bool desconto = t.ValorDesconto > Currency();
    // The bank numbers the titles of carteira 112; the title keeps its own number.
    const std::string nossoNumero = Carteira112(t) ? Zeros(11) : NossoNumeroCheio(*this, t) + CalcularDigitoVerificador(t);
    const long long diasLimite = DataDefinida(t.DataLimitePagto) ? DiasEntre(t.Vencimento(), t.DataLimitePagto) : 0;
    std::string mensagem;
    for (const std::string& linha : t.Mensagem) mensagem += TextoRemessa(linha) + " ";
    const std::string especie = UpperCase(t.EspecieDoc) == "DM" ? "01" : PadLeft(TextoRemessa(t.EspecieDoc), 2, ' ');

    const std::string registro =
        "1" + Brancos(19) + CampoNumero(Trim(t.Carteira()), 3, "Carteira") + "0001" +
        CampoNumero(c.Conta() + c.ContaDigito, 10, "Conta") + CampoTexto(t.SeuNumero, 25) + Brancos(3) +
        (!multa ? "0" : t.MultaValorFixo ? "1" : "2") +
        (multa && t.MultaValorFixo ? CampoDecimal(t.PercentualMulta, 13, "Valor da multa") : Zeros(13)) +
        (multa && !t.MultaValorFixo ? CampoDecimal(t.PercentualMulta, 4, "Percentual de multa") : Zeros(4)) +
        (multa ? Data6(t.DataMulta) : Zeros(6)) + nossoNumero + Brancos(8) + "01" + CampoTexto(t.NumeroDocumento, 10) +
        Data6(t.Vencimento()) + CampoValor(t.ValorDocumento(), 13, "Valor do documento") +
        (diasLimite == 30 || diasLimite == 60 ? std::to_string(diasLimite) : "00") + Brancos(6) + especie + "N" +
        Brancos(6) + Brancos(3) + (!juros ? "0" : jurosDia ? "1" : "2") +
        (jurosDia ? CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") : Zeros(13)) +
        (juros && !jurosDia ? CampoDecimal(t.ValorMoraJuros, 4, "Taxa de juros") : Zeros(4)) +
        DefineDataMoraJuros(t, "ddmmyy") + TipoDesconto(t.TipoDesconto) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + "0000" + (desconto ? Data6(t.DataDesconto) : Zeros(6)) +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + TipoPessoa(s.Pessoa) +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(Juntar({s.Logradouro, s.Numero, s.Complemento, s.Bairro, s.Cidade, s.UF}), 40) +
        CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") + CampoTexto(mensagem, 70) + Sequencia(aRemessa);

    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    std::string registro3;
    if (!TextoRemessa(s.Email).empty() || !a.CNPJCPF.empty()) {
        registro3 = "3" + CampoTexto(s.Email, 50);
        if (a.CNPJCPF.empty())
            registro3 += Brancos(343);
        else
            registro3 += Brancos(10) + (a.Pessoa == TREVuPessoa::pFisica ? "01" : "02") +
                         CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 14, "CNPJ/CPF do sacador avalista") +
                         PadLeft(TextoRemessa(a.NomeAvalista), 60, ' ') +
                         CampoTexto(Juntar({a.Logradouro, a.Numero, a.Complemento}), 60) + CampoTexto(a.Bairro, 45) +
                         CampoNumero(OnlyNumber(a.CEP), 8, "CEP do sacador avalista") + CampoTexto(a.Cidade, 30) +
                         CampoTexto(a.UF, 2) + Brancos(112);
        registro3 += CampoNumero(IntToStr(aRemessa.Count() + 2), 6, "Sequência do registro");
    }
    aRemessa.Add(registro);
    if (!registro3.empty()) aRemessa.Add(registro3);
}

void TREVuBancoInter::GerarRegistroTrailler400(TStringList& aRemessa) {
    aRemessa.Add("9" + CampoNumero(IntToStr(aRemessa.Count() - 1), 6, "Quantidade de registros") + Brancos(387) +
                 Sequencia(aRemessa));
}

std::string TREVuBancoInter::GerarRegistroHeader240(int) { throw Exception("Não permitido para o layout deste banco."); }

void TREVuBancoInter::LerRetorno240(TStringList&) { throw Exception("Não permitido para o layout deste banco."); }

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoInter::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    const std::string nomeCedente = Trim(header.Campo(47, 30));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");

    boleto.ListadeBoletos().Clear();
    bool cedenteLido = false;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        if (r.Campo(1, 1) != "1") continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        // Every title of a file is the same beneficiary's: it is taken once.
        if (boleto.LeCedenteRetorno && !cedenteLido) {
            cedente.Nome = nomeCedente;
            cedente.SetAgencia(r.Campo(24, 4));
            // The field holds the account and its digit, as the remittance writes them.
            cedente.SetConta(r.Campo(28, 9));
            cedente.ContaDigito = r.Campo(37, 1);
            cedenteLido = true;
        }
        t.SeuNumero = r.Campo(38, 25);
        t.NumeroDocumento = r.Campo(98, 10);
        t.SetCarteira(r.Campo(87, 3));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(campos::NumeroDe(r.Campo(90, 2))));
        if (t.OcorrenciaOriginal().Tipo == Oc::toRetornoRegistroRecusado)
            t.DescricaoMotivoRejeicaoComando.Add(r.Campo(241, 140));
        t.DataOcorrencia = r.Data6(92, "data da ocorrência");
        t.EspecieDoc = "DM";
        if (campos::NumeroDe(r.Campo(119, 6)) != 0) t.SetVencimento(r.Data6(119, "vencimento"));
        t.SetValorDocumento(r.Valor(125, 13, "valor do título"));
        t.ValorRecebido = r.Valor(160, 13, "valor recebido");
        // Complete, the number carries its check digit: eleven characters as the bank wrote them.
        if (Carteira112(t)) t.SetNossoNumero(r.Campo(71, 11));
        else if (boleto.LerNossoNumeroCompleto) t.SetNossoNumeroRetorno(r.Campo(71, 11), true);
        else t.SetNossoNumero(r.Campo(71, 10));
        t.Sacado().NomeSacado = r.Campo(182, 40);
        t.Sacado().CNPJCPF = Trim(r.Campo(227, 14));
        if (campos::NumeroDe(r.Campo(173, 6)) != 0) t.DataCredito = r.Data6(173, "data do crédito");
    }
}

#include "payments/boleto/bancos/REVuBancoBradescoMoneyPlus.h"

#include "payments/boleto/bancos/REVuBancoBradesco.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "payments/boleto/layouts/REVuBancoMotivosBradesco.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoBradescoMoneyPlus, cobMoneyPlus);

namespace {

using campos::Brancos;
using campos::Data6;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;
using T = TREVuTipoOcorrencia;

std::string Especie400(const std::string& especie) {
    static const char* const kEspecies[][2] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
        {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
        {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},  {"ME", "21"},
        {"PC", "22"},  {"PF", "23"},  {"DD", "24"},  {"CPR", "25"}, {"WT", "26"},  {"DAE", "27"}, {"DAM", "28"},
        {"DAU", "29"}, {"EC", "30"},  {"CC", "31"},  {"BP", "32"},  {"OU", "99"},
    };
    const std::string sigla = UpperCase(Trim(especie));
    for (const auto& e : kEspecies)
        if (sigla == e[0]) return e[1];
    return {};
}

// The digits of an agency or account read as a number, zero-filled to `largura`.
std::string Inteiro(const std::string& texto, int largura, std::string_view campo) {
    return CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(texto), 0)), largura, campo);
}

}  // namespace

TREVuBancoBradescoMoneyPlus::TREVuBancoBradescoMoneyPlus(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 7;
    m_nome = "MONEYPLUS";
    m_numero = 274;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
    m_layoutVersaoArquivo = 84;
    m_layoutVersaoLote = 42;
    m_densidadeGravacao = "06250";
    m_moduloMultiplicadorInicial = 2;
    m_moduloMultiplicadorFinal = 7;
    m_codParametroMovimento = "MX";
    m_digitosSequencialArquivoRemessa = 7;
}

// --- Nosso número and barcode --------------------------------------------------------------------

std::string TREVuBancoBradescoMoneyPlus::DefineDigitoNossoNumero() {
    return DigitoModulo11(Modulo().ModuloFinal(), "P");
}

std::string TREVuBancoBradescoMoneyPlus::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return CampoLivreBradesco(CampoNumero(OnlyNumber(c.Agencia()), m_tamanhoAgencia, "Agência"), ATitulo.Carteira(),
                              ATitulo.NossoNumero(), c.Conta());
}

std::string TREVuBancoBradescoMoneyPlus::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.Carteira() + "/" + ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoBradescoMoneyPlus::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return RightStr(c.Agencia(), 4) + " / " + IntToStr(StrToInt64Def(OnlyNumber(c.Conta()), 0)) + "-" + c.ContaDigito;
}

double TREVuBancoBradescoMoneyPlus::CalcularPercentualMulta(const TREVuTitulo& ATitulo) {
    return TREVuBancoBradesco::CalcularPercentualMulta(ATitulo);
}

// --- Codes ---------------------------------------------------------------------------------------

std::string TREVuBancoBradescoMoneyPlus::DefineEspecieDoc(TREVuTitulo& ATitulo) {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 || m_layoutVersaoArquivo == 2)
        return TREVuBancoClass::DefineEspecieDoc(ATitulo);
    return Especie400(ATitulo.EspecieDoc);
}

int TREVuBancoBradescoMoneyPlus::DefinePosicaoAgenciaRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 53 : 24;
}

int TREVuBancoBradescoMoneyPlus::DefinePosicaoContaRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 59 : 28;
}

// Bradesco's code 66, a second settlement code, is no code of this bank.
TREVuTipoOcorrencia TREVuBancoBradescoMoneyPlus::CodOcorrenciaToTipo(int CodOcorrencia) {
    if (CodOcorrencia == 66) return T::toRetornoOutrasOcorrencias;
    return TipoOcorrenciaBradesco(Boleto().LayoutRemessa, CodOcorrencia);
}

std::string TREVuBancoBradescoMoneyPlus::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    return CodigoOcorrenciaBradesco(Boleto().LayoutRemessa, TipoOcorrencia);
}

std::string TREVuBancoBradescoMoneyPlus::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    if (TipoOcorrencia == T::toRetornoAlterarSacadorAvalista && Boleto().LayoutRemessa == TREVuLayoutRemessa::c240)
        return "43-Confirmação da Alteração dos Dados do Sacador/Avalista";
    return DescricaoOcorrenciaBradesco(Boleto().LayoutRemessa, TipoOcorrencia);
}

std::string TREVuBancoBradescoMoneyPlus::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                                       int CodMotivo) {
    if (TipoOcorrencia == T::toRetornoOcorrenciasDoSacado) {
        if (CodMotivo == 78) return "78-Sacado alega que faturamento e indevido";
        if (CodMotivo == 116) return "116-Sacado aceita/reconhece o faturamento";
    }
    const char* texto = CodMotivo >= 0 ? MotivoBradesco(TipoOcorrencia, IntToStr(CodMotivo)) : nullptr;
    return texto ? std::string(texto) : OutrosMotivos(CodMotivo);
}

// The CNAB 400 reader asks by the text of the code.
std::string TREVuBancoBradescoMoneyPlus::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                                       const std::string& CodMotivo) {
    const std::string codigo = Trim(CodMotivo);
    if (!SoDigitos(codigo)) return OutrosMotivos(codigo);
    return CodMotivoRejeicaoToDescricao(TipoOcorrencia, StrToIntDef(codigo, 0));
}

TREVuTipoOcorrencia TREVuBancoBradescoMoneyPlus::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return TipoRemessaBradesco(CodOcorrencia);
}

std::string TREVuBancoBradescoMoneyPlus::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    return CodigoRemessaBradesco(Boleto().LayoutRemessa, TipoOcorrencia);
}

// --- CNAB 400 ------------------------------------------------------------------------------------

std::vector<int> TREVuBancoBradescoMoneyPlus::LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const {
    if (ALayout == TREVuLayoutRemessa::c240) return {240};
    return {400, 444};
}

void TREVuBancoBradescoMoneyPlus::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    const bool versao2 = m_layoutVersaoArquivo == 2;
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(t, nossoNumero, digito);
    const std::string primeiraMensagem = t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string();
    const std::string avalista =
        versao2 ? CampoTexto(primeiraMensagem, 60)
                : CampoTexto(DefineTipoSacadoAvalista(t) +
                                 CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 14, "CNPJ/CPF do sacador avalista") +
                                 CampoTexto(a.NomeAvalista, 40),
                             60);

    const std::string registro =
        "1" + Zeros(19) + "0" + CampoNumero(IntToStr(StrToIntDef(Trim(t.Carteira()), 0)), 3, "Carteira") +
        Inteiro(c.Agencia(), 5, "Agência") + Inteiro(c.Conta(), 7, "Conta") +
        CampoDigito(Trim(c.ContaDigito), "Dígito da conta") + CampoTexto(t.SeuNumero, 15) + Brancos(10) +
        (versao2 ? "274" : "000") + (t.PercentualMulta > 0 ? "2" : "0") +
        CampoDecimal(CalcularPercentualMulta(t), 4, "Percentual de multa") +
        CampoNumero(nossoNumero, 11, "Nosso Número") +
        CampoDigito(digito, "Dígito do nosso número") +
        CampoValor(t.Emissao().ValorDescontoAntDia, 10, "Desconto por dia de antecipação") +
        (versao2 ? " " : DefineCarteiraEnvio(t)) + (versao2 ? " " : "N") + Brancos(10) + " " + (versao2 ? " " : "2") +
        (versao2 ? "01" : "  ") +
        CampoNumero(TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal().Tipo), 2, "Código de movimento") +
        CampoTexto(t.NumeroDocumento, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "000" + "00000" +
        CampoTexto(DefineEspecieDoc(t), 2) +
        "N" + Data6(t.DataDocumento) + (versao2 ? Brancos(4) : DefineInstrucaoProtestoCNAB400(t)) +
        CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") +
        campos::DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + DefineTipoSacado(t) +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(s.Mensagem, 12) +
        // The CEP by its digits: "01234-567" held as typed would lose its last digit in eight positions.
        CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") + avalista +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro");
    aRemessa.Add(registro + ChaveNFeAposRegistro(t));

    const std::string mensagem = MontaInstrucoesCNAB400(t, aRemessa.Count());
    if (!mensagem.empty()) aRemessa.Add(mensagem);
    if (m_layoutVersaoArquivo == 3 && t.DataProtesto().Value() > t.Vencimento().Value()) {
        const auto linha = [&](int k) {
            return CampoTexto(k < t.Mensagem.Count() ? t.Mensagem[k] : std::string(), 80);
        };
        aRemessa.Add("2" + linha(0) + linha(1) + linha(2) + linha(3) + CampoTexto(s.Numero, 6) +
                     CampoTexto(s.Bairro, 20) + CampoTexto(s.UF, 2) + CampoTexto(s.Cidade, 30) + Brancos(15) +
                     CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
    }
    if (versao2 && !a.NomeAvalista.empty())
        aRemessa.Add(MontarRegistroAvalistaBradesco(t, c, nossoNumero, digito, aRemessa.Count() + 1));
}

// --- CNAB 240 ------------------------------------------------------------------------------------

std::string TREVuBancoBradescoMoneyPlus::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const TListadeBoletos& lista = Boleto().ListadeBoletos();
    int indice = 0;
    while (indice < lista.Count() && &lista.Objects(indice) != &t) ++indice;
    const int sequencia = 3 * indice;

    const std::string p = MontarSegmentoPBradesco(*this, t, sequencia + 1);
    const std::string q =
        InicioSegmento240(*this, t, 'Q', sequencia + 2) + (s.Pessoa == TREVuPessoa::pJuridica ? "2" : "1") +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(s.Bairro, 15) +
        CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + "0" +
        Zeros(15) + Brancos(40) + "000" + Brancos(28);
    const std::string r =
        InicioSegmento240(*this, t, 'R', sequencia + 3) + "0" + Zeros(8) + Zeros(15) + "0" + Zeros(8) + Zeros(15) +
        DefineCodigoMulta(t) + DefineDataMulta(t, "ddmmyyyy") +
        (t.PercentualMulta > 0 ? CampoDecimal(t.PercentualMulta, 15, "Multa") : Zeros(15)) + Brancos(110) + Zeros(8) +
        "000" + "00000" + " " + Zeros(12) + " " + " " + "3" + Brancos(9);
    return p + "\r\n" + q + "\r\n" + r;
}

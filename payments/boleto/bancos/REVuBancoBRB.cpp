// BRB: the ASBACE key, barcode and printed fields, the "DCB001" remittance and the return.

#include "payments/boleto/bancos/REVuBancoBRB.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoBRB, cobBRB);

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

std::string Data8(TDateTime d) { return DataOuZeros(d, "ddmmyyyy"); }

std::string Dias(long long dias) { return CampoNumero(std::to_string(dias < 0 ? -dias : dias), 2, "Dias da instrução"); }

std::string EspecieBRB(const std::string& especie) {
    const std::string sigla = UpperCase(Trim(especie));
    if (sigla == "DM") return "21";
    if (sigla == "NP") return "22";
    if (sigla == "RC") return "25";
    if (sigla == "DP") return "31";
    return "39";
}

}  // namespace

TREVuBancoBRB::TREVuBancoBRB(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 1;
    m_nome = "BRB";
    m_numero = 70;
    m_tamanhoMaximoNossoNum = 12;
    m_tamanhoAgencia = 3;
    m_tamanhoConta = 6;
    m_tamanhoCarteira = 3;
    m_layoutVersaoArquivo = 75;
}

std::string TREVuBancoBRB::MontarChaveASBACE(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    const std::string modalidade = Trim(c.Modalidade);
    if (modalidade.empty()) throw Exception("Campo Modalidade não informado, impossivel continuar.");
    // The nosso número is read in 64 bits: a number above the 32-bit range is still a number.
    const std::string numero = std::to_string(StrToInt64(Trim(ATitulo.NossoNumero())));
    const std::string chave = "000" + CampoNumero(Trim(c.Agencia()), 3, "Agência") +
                              CampoNumero(Trim(c.Conta()), 6, "Conta") +
                              CampoNumero(Trim(c.ContaDigito), 1, "Dígito da conta") + modalidade.substr(0, 1) +
                              PadLeft(numero.substr(0, 6), 6, '0') + "070";
    return chave + CalcularDigitosASBACE(chave);
}

TREVuTipoOcorrencia TREVuBancoBRB::CodOcorrenciaToTipo(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 0: return Oc::toRetornoBaixadoPorDevolucao;
    case 2: return Oc::toRetornoRegistroConfirmado;
    case 5: return Oc::toRetornoLiquidadoSemRegistro;
    case 6:
    case 9: return Oc::toRetornoLiquidado;
    default: return Oc::toRetornoOutrasOcorrencias;
    }
}

std::string TREVuBancoBRB::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    return MontarCodigoBarrasCampoLivre(ATitulo, MontarChaveASBACE(ATitulo));
}

std::string TREVuBancoBRB::MontarCampoNossoNumero(TREVuTitulo& ATitulo) { return MontarChaveASBACE(ATitulo).substr(13); }

std::string TREVuBancoBRB::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    // The thousands are grouped with "." whatever the machine's locale.
    std::string conta = PadLeft(std::to_string(StrToInt64(Trim(c.Conta()))), 6, '0');
    for (int i = static_cast<int>(conta.size()) - 3; i > 0; i -= 3) conta.insert(static_cast<std::size_t>(i), ".");
    return "000-" + PadLeft(c.Agencia(), 3, '0') + "." + conta + "-" + PadLeft(c.ContaDigito, 1, '0');
}

std::vector<int> TREVuBancoBRB::LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const {
    if (ALayout == TREVuLayoutRemessa::c400) return {39, 400};
    return TREVuBancoClass::LargurasRegistroRemessa(ALayout);
}

void TREVuBancoBRB::GerarRegistroHeader400(int, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    const TDateTime agora = Boleto().Agora();
    aRemessa.Add(UpperCase("DCB001" + CampoNumero(std::to_string(m_layoutVersaoArquivo), 3, "Versão do layout") +
                           CampoNumero(Trim(c.Agencia()), 3, "Agência") +
                           CampoNumero(Trim(c.Conta()), 6, "Conta") +
                           CampoNumero(Trim(c.ContaDigito), 1, "Dígito da conta") + FormatDateTime("yyyymmdd", agora) +
                           FormatDateTime("hhnnss", agora) +
                           CampoNumero(std::to_string(Boleto().ListadeBoletos().Count() + 1), 6, "Quantidade de títulos")));
}

void TREVuBancoBRB::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();

    const int64_t modalidade = StrToInt64Def(Trim(c.Modalidade), 1);
    const std::string nossoNumero =
        modalidade == 1 || modalidade == 2 ? CampoNumero(MontarCampoNossoNumero(t), 12, "Nosso Número") : Zeros(12);
    const bool mora = t.ValorMoraJuros > 0;
    const bool desconto = t.ValorDesconto > Currency();
    const std::string convenio = Trim(c.Convenio).empty() ? std::string("0050") : CampoTexto(Copy(c.Convenio, 1, 4), 4);
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "1" : s.Pessoa == TREVuPessoa::pJuridica ? "2" : "9";

    // The two instruction pairs: interest and fine, a payment limit in the first free one, and
    // a protest ahead of both.
    t.Instrucao1 = mora ? "01" : "00";
    std::string dias1 = "00";
    t.Instrucao2 = t.PercentualMulta > 0 ? "03" : "00";
    std::string dias2 = "00";
    if (campos::DataDefinida(t.DataLimitePagto)) {
        const std::string codigo = t.DataLimitePagto == t.Vencimento() ? "13" : "94";
        const std::string dias = Dias(campos::DiasEntre(t.Vencimento(), t.DataLimitePagto));
        if (t.Instrucao1 == "00") {
            t.Instrucao1 = codigo;
            dias1 = dias;
        } else if (t.Instrucao2 == "00") {
            t.Instrucao2 = codigo;
            dias2 = dias;
        }
    }
    if (campos::DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento()) {
        const std::string dias = Dias(t.TipoDiasProtesto() == TREVuTipoDiasIntrucao::diUteis
                                          ? t.DiasDeProtesto()
                                          : campos::DiasEntre(t.Vencimento(), t.DataProtesto()));
        if (Trim(t.Instrucao1) != "00") {
            t.Instrucao2 = t.Instrucao1;
            dias2 = dias1;
        }
        t.Instrucao1 = "09";
        dias1 = dias;
    }

    aRemessa.Add(AnsiUpperCase(
        "01" + CampoNumero(Trim(c.Agencia()), 3, "Agência") + CampoNumero(Trim(c.Conta()), 6, "Conta") +
        CampoNumero(Trim(c.ContaDigito), 1, "Dígito da conta") + CampoTexto(LetrasEDigitosMaiusculos(s.CNPJCPF), 14) +
        CampoTexto(s.NomeSacado, 35) + CampoTexto(s.Logradouro + ", " + s.Numero + " " + s.Complemento, 35) +
        CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + PadRight(OnlyNumber(s.CEP), 8, '0') + tipoSacado +
        CampoTexto(t.SeuNumero, 13) + CampoTexto(Trim(c.Modalidade), 1) + Data8(t.DataDocumento) +
        EspecieBRB(t.EspecieDoc) + "0" + "0" + "02" + "070" + convenio + Brancos(30) + Data8(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 14, "Valor do documento") + nossoNumero + (mora ? "50" : "00") +
        CampoValor(Currency::FromDouble(t.ValorMoraJuros, TRoundingMode::HalfEven), 14, "Juros de mora") +
        CampoValor(t.ValorAbatimento, 14, "Valor do abatimento") + (desconto ? "53" : "00") +
        (desconto ? Data8(t.DataDesconto) : Zeros(8)) + CampoValor(t.ValorDesconto, 14, "Valor do desconto") +
        CampoNumero(t.Instrucao1, 2, "Instrução 1") + dias1 + CampoNumero(t.Instrucao2, 2, "Instrução 2") + dias2 +
        CampoValor(Currency::FromDouble(t.PercentualMulta, TRoundingMode::HalfEven), 5, "Percentual de multa") +
        CampoTexto(c.Nome, 40) + Brancos(72)));
}

void TREVuBancoBRB::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    const TRegistroRetorno header(ARetorno, 0);
    if (UpperCase(header.Campo(3, 7)) != "RETORNO")
        throw Exception(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);
    boleto.DataArquivo = header.DataPartes(95, 97, 99, 4, "data do arquivo");
    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& d, TREVuTitulo& t) {
        t.SeuNumero = d.Campo(93, 13);
        t.NumeroDocumento = d.Campo(129, 12);
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(d.Numero(109, 2, "código da ocorrência")));
        t.DataOcorrencia = d.DataPartes(111, 113, 115, 4, "data da ocorrência");
        const TDateTime vencimento = d.DataPartes(149, 151, 153, 4, "vencimento");
        if (campos::DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(d.Valor(157, 13, "valor do título"));
        t.ValorDespesaCobranca = d.Valor(180, 13, "despesas de cobrança");
        t.ValorMoraJuros = d.Valor(206, 13, "juros de mora").ToDouble();
        t.ValorIOF = d.Valor(219, 13, "valor do IOF");
        t.ValorAbatimento = d.Valor(232, 13, "valor do abatimento");
        t.ValorDesconto = d.Valor(245, 13, "valor do desconto");
        t.ValorRecebido = d.Valor(258, 13, "valor recebido");
        t.ValorOutrosCreditos = d.Valor(284, 13, "outros créditos");
        t.SetNossoNumero(d.Campo(71, 12));
        t.DataBaixa = d.DataPartes(300, 302, 304, 4, "data da baixa");
    });
}

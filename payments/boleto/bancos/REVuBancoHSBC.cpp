#include "payments/boleto/bancos/REVuBancoHSBC.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "payments/boleto/layouts/REVuBancoMotivosBradesco.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <cstdio>

REVU_REGISTRAR_BANCO(TREVuBancoHSBC, cobHSBC);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DiasEntre;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using T = TREVuTipoOcorrencia;

const char* const kSemCarteira = "Banco HSBC requer que a carteira seja informada antes do Nosso Número.";

const TOcorrenciaRetorno kOcorrenciasHSBC[] = {
    {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, T::toRetornoLiquidado, "06-Liquidação normal"},
    {9, T::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, T::toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {11, T::toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
    {12, T::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, T::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, T::toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {18, T::toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, T::toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, T::toRetornoRecebimentoInstrucaoAlterarDados, "22-Titulo com Pagamento Cancelado"},
    {23, T::toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, T::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {27, T::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, T::toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, T::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Sacado"},
    {30, T::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {31, T::toRetornoLiquidadoPorConta, "31-Liquidação normal em Cheque/Compensação/Banco Correspondente"},
    {32, T::toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {34, T::toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, T::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {38, T::toRetornoLiquidadoSemRegistro, "38-Liquidação de título não registrado - em dinheiro"},
};

// Codes that read as a type whose own code is another one.
TREVuTipoOcorrencia TipoSemCodigoProprio(int codigo) {
    switch (codigo) {
    case 16: return T::toRetornoLiquidado;
    case 33: return T::toRetornoRecebimentoInstrucaoAlterarDados;
    case 99: return T::toRetornoRegistroRecusado;
    default: return T::toRetornoOutrasOcorrencias;
    }
}

// HSBC's motives have the codes and meanings of Bradesco's table, in HSBC's words: the payer is
// the sacado. Below, the rows HSBC words otherwise still, and (no text) the one motive of that
// table HSBC does not send.
struct TMotivoProprio {
    T tipo;
    int codigo;
    const char* texto;
};

const TMotivoProprio kMotivosProprios[] = {
    {T::toRetornoBaixaRejeitada, 15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
    {T::toRetornoDesagendamentoDebitoAutomatico, 84, "84-Cancelado pelo sacado e baixado, conforme negociação"},
    {T::toRetornoRegistroConfirmado, 76, nullptr},
};

std::string CodigoComando(T tipo) {
    switch (tipo) {
    case T::toRemessaBaixar: return "02";
    case T::toRemessaConcederAbatimento: return "04";
    case T::toRemessaCancelarAbatimento: return "05";
    case T::toRemessaAlterarVencimento: return "06";
    case T::toRemessaAlterarNumeroControle: return "08";
    case T::toRemessaProtestar: return "09";
    case T::toRemessaCancelarInstrucaoProtestoBaixa: return "18";
    case T::toRemessaCancelarInstrucaoProtesto: return "19";
    case T::toRemessaOutrasOcorrencias: return "31";
    default: return "01";
    }
}

std::string CodigoEspecie(const std::string& especie) {
    static const struct {
        const char* especie;
        const char* codigo;
    } kEspecies[] = {{"DP", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                     {"SD", "08"}, {"CE", "09"}, {"DS", "10"}, {"PD", "98"}};
    const std::string chave = Trim(especie);
    for (const auto& e : kEspecies)
        if (chave == e.especie) return e.codigo;
    return especie;
}

// The sum of two texts of decimal digits, exactly, whatever their length.
std::string SomaDecimal(const std::string& a, const std::string& b) {
    std::string r;
    int vai = 0;
    for (std::size_t i = 0; i < a.size() || i < b.size() || vai; ++i) {
        const int x = (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0) + vai;
        r.insert(r.begin(), static_cast<char>('0' + x % 10));
        vai = x / 10;
    }
    return r;
}

// The decimal digits of a number text, refused with EConvertError when it is none.
std::string Inteiro(const std::string& texto) {
    return std::to_string(StrToInt64(Trim(texto)));
}

// Positions a, b and c of `r` as day, month and a year of `ano` digits; no date for zeros.
TDateTime DataRetorno(const TRegistroRetorno& r, int dia, int ano, const char* campo) {
    return r.DataPartes(dia, dia + 2, dia + 4, ano, campo);
}

}  // namespace

TREVuBancoHSBC::TREVuBancoHSBC(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 9;
    m_nome = "HSBC";
    m_numero = 399;
    m_tamanhoMaximoNossoNum = 13;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 5;
    m_tamanhoCarteira = 3;
}

// --- Nosso número and barcode ----------------------------------------------------------------------

int TREVuBancoHSBC::CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string&, const std::string&) {
    if (Trim(Carteira).empty()) throw Exception(kSemCarteira);
    // Each title by its own carteira: a CSB title never narrows the CNR titles after it.
    return Trim(Carteira) == "CSB" ? 5 : 13;
}

std::string TREVuBancoHSBC::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    const std::string n = PadLeft(RightStr(ATitulo.NossoNumero(), 13), 13, '0');
    const std::string d1 = DigitoModulo11(RestoModulo11(n), "0");
    std::string soma = SomaDecimal(Inteiro(n + d1 + "4"), Inteiro(Cedente().CodigoCedente));
    soma = SomaDecimal(soma, Inteiro(FormatDateTime("ddmmyy", ATitulo.Vencimento())));
    return d1 + "4" + DigitoModulo11(RestoModulo11(soma), "0");
}

std::string TREVuBancoHSBC::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    if (ATitulo.Carteira() != "CSB") return ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
    const std::string& nn = ATitulo.NossoNumero();
    const std::string t = Length(nn) >= 6 ? RightStr(nn, 10)
                                          : CampoNumero(Trim(Cedente().Convenio), 5, "Convênio") + RightStr(nn, 5);
    return RightStr(t, 10) + DigitoModulo11(RestoModulo11(t, 2, 7), "0");
}

std::string TREVuBancoHSBC::MontarCampoCodigoCedente(TREVuTitulo& ATitulo) {
    if (ATitulo.Carteira() == "CSB") return Cedente().CodigoCedente;
    return Cedente().Agencia() + "-" + Cedente().CodigoCedente;
}

std::string TREVuBancoHSBC::CalcularDataJuliana(TDateTime Data) {
    if (!DataDefinida(Data)) return "0000";
    const int ano = YearOf(Data);
    char texto[16];
    std::snprintf(texto, sizeof texto, "%03d%d", static_cast<int>(DiasEntre(EncodeDate(ano, 1, 1), Data)) + 1, ano % 10);
    return texto;
}

std::string TREVuBancoHSBC::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    std::string campoLivre;
    if (ATitulo.Carteira() == "CSB") {
        campoLivre = RightStr(PadLeft(MontarCampoNossoNumero(ATitulo), 13, '0'), 11) +
                     CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência") + CampoNumero(OnlyNumber(c.Conta()), 5, "Conta") +
                     CampoNumero(OnlyNumber(c.ContaDigito), 2, "Dígito da conta") + "001";
    } else if (ATitulo.Carteira() == "CNR") {
        campoLivre = CampoNumero(Trim(c.CodigoCedente), 7, "Código do cedente") +
                     PadLeft(RightStr(ATitulo.NossoNumero(), 13), 13, '0') + CalcularDataJuliana(ATitulo.Vencimento()) + "2";
    } else {
        throw Exception("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\"");
    }
    return MontarCodigoBarrasCampoLivre(ATitulo, campoLivre);
}

// --- Codes -----------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoHSBC::CodOcorrenciaToTipo(int CodOcorrencia) {
    const TREVuTipoOcorrencia proprio = TipoSemCodigoProprio(CodOcorrencia);
    return proprio != T::toRetornoOutrasOcorrencias ? proprio : TipoDaOcorrencia(kOcorrenciasHSBC, CodOcorrencia);
}

std::string TREVuBancoHSBC::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasHSBC, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoHSBC::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasHSBC, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return o ? o->descricao : "";
}

std::string TREVuBancoHSBC::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    for (const auto& m : kMotivosProprios)
        if (m.tipo == TipoOcorrencia && m.codigo == CodMotivo)
            return m.texto ? std::string(m.texto) : OutrosMotivos(CodMotivo);
    const char* texto = CodMotivo >= 0 ? MotivoBradesco(TipoOcorrencia, std::to_string(CodMotivo)) : nullptr;
    if (!texto) return OutrosMotivos(CodMotivo);
    return StringReplace(StringReplace(texto, "Pagador", "Sacado", rfReplaceAll), "pagador", "sacado", rfReplaceAll);
}

TREVuTipoOcorrencia TREVuBancoHSBC::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return T::toRemessaBaixar;
    case 4: return T::toRemessaConcederAbatimento;
    case 5: return T::toRemessaCancelarAbatimento;
    case 6: return T::toRemessaAlterarVencimento;
    case 8: return T::toRemessaAlterarNumeroControle;
    case 9: return T::toRemessaProtestar;
    case 18: return T::toRemessaCancelarInstrucaoProtestoBaixa;
    case 19: return T::toRemessaCancelarInstrucaoProtesto;
    case 31: return T::toRemessaOutrasOcorrencias;
    default: return T::toRemessaRegistrar;
    }
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

namespace {

// Agency, "55", agency again and account with its digit: the beneficiary group of header and detail.
std::string GrupoBeneficiario(const TREVuCedente& c) {
    const std::string agencia = CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência");
    return agencia + "55" + agencia + CampoNumero(OnlyNumber(c.Conta()) + c.ContaDigito, 7, "Conta");
}

}  // namespace

void TREVuBancoHSBC::GerarRegistroHeader400(int, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add("01REMESSA01" + CampoTexto("COBRANCA", 15) + "0" + GrupoBeneficiario(c) + Brancos(2) +
                 CampoTexto(c.Nome, 30) + "399" + CampoTexto("HSBC", 15) + FormatDateTime("ddmmyy", Boleto().Agora()) +
                 "01600BPI" + Brancos(2) + "LANCV08" + Brancos(277) + "000001");
}

void TREVuBancoHSBC::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    if (ATitulo.Carteira() != "CSB")
        throw Exception("Título de nosso número " + ATitulo.NossoNumero() + " da carteira \"" + ATitulo.Carteira() +
                        "\": só títulos da carteira CSB vão na remessa CNAB 400 do HSBC.");
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = ATitulo.Sacado();
    const std::string comando = CodigoComando(ATitulo.OcorrenciaOriginal().Tipo);
    const std::string desconto = campos::DataOuZeros(ATitulo.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1));
    const std::string valorDesconto = CampoValor(ATitulo.ValorDesconto, 11, "Valor do desconto");

    // Positions 206-218: the rebate of a rebate command, else the fine by the first instruction.
    std::string abatimentoOuMulta = Zeros(13);
    const std::string instrucao1 = Trim(ATitulo.Instrucao1);
    const double m = ATitulo.PercentualMulta;
    const auto diasMora = [&] {
        return CampoNumero(std::to_string(std::llabs(DiasEntre(ATitulo.DataMoraJuros, ATitulo.Vencimento()))), 3,
                           "Dias da multa");
    };
    const auto multaEmCentavos = [&] {
        return CampoValor(Currency::FromDouble(ATitulo.ValorDocumento().ToDouble() * m / 100), 10, "Valor da multa");
    };
    const std::string percentual = CampoNumero(std::to_string(std::llrint(m * 100)), 4, "Percentual da multa");
    if ((comando == "04" || comando == "05") && ATitulo.ValorAbatimento > Currency()) {
        abatimentoOuMulta = CampoValor(ATitulo.ValorAbatimento, 13, "Valor do abatimento");
    } else if (m > 0) {
        if (instrucao1 == "15" || instrucao1 == "16")
            abatimentoOuMulta = FormatDateTime("ddmmyy", ATitulo.DataMoraJuros) + percentual + Brancos(3);
        else if (instrucao1 == "22") abatimentoOuMulta = multaEmCentavos() + diasMora();
        else if (instrucao1 == "24") abatimentoOuMulta = multaEmCentavos() + "000";
        else if (instrucao1 == "73" || instrucao1 == "74") abatimentoOuMulta = Brancos(6) + percentual + diasMora();
    }
    const std::string cep = CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador");
    const std::string diasProtesto =
        DataDefinida(ATitulo.DataProtesto())
            ? CampoNumero(std::to_string(std::llabs(DiasEntre(ATitulo.Vencimento(), ATitulo.DataProtesto()))), 2,
                          "Dias de protesto")
            : Brancos(2);

    aRemessa.Add("102" + CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") + "0" +
                 GrupoBeneficiario(c) + Brancos(2) + CampoTexto(ATitulo.SeuNumero, 25) +
                 CampoNumero(OnlyNumber(MontarCampoNossoNumero(ATitulo)), 11, "Nosso número") + desconto + valorDesconto +
                 desconto + valorDesconto + "1" + comando + CampoTexto(ATitulo.NumeroDocumento, 10) +
                 FormatDateTime("ddmmyy", ATitulo.Vencimento()) +
                 CampoValor(ATitulo.ValorDocumento(), 13, "Valor do documento") + "39900000" +
                 PadRight(CodigoEspecie(ATitulo.EspecieDoc), 2).substr(0, 2) + "N" +
                 FormatDateTime("ddmmyy", ATitulo.DataDocumento) + CampoNumero(instrucao1, 2, "Instrução 1") +
                 CampoNumero(Trim(ATitulo.Instrucao2), 2, "Instrução 2") +
                 CampoNumero(std::to_string(std::llrint(ATitulo.ValorMoraJuros * 100)), 13, "Juros de mora") + desconto +
                 CampoValor(ATitulo.ValorDesconto, 13, "Valor do desconto") +
                 CampoValor(ATitulo.ValorIOF, 13, "Valor do IOF") + abatimentoOuMulta +
                 (s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "99") +
                 CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") +
                 CampoTexto(s.NomeSacado, 40) + CampoTexto(s.Logradouro + s.Numero + s.Complemento, 38) + Brancos(2) +
                 CampoTexto(s.Bairro, 12) + cep + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
                 CampoTexto(s.Avalista(), 39) + (c.ResponEmissao != TREVuResponEmissao::tbCliEmite ? "S" : " ") +
                 diasProtesto + "9" + CampoNumero(std::to_string(aRemessa.Count() + 1), 6, "Sequência do registro"));
}

void TREVuBancoHSBC::GerarRegistroTrailler400(TStringList& aRemessa) {
    aRemessa.Add("9" + Brancos(393) + CampoNumero(std::to_string(aRemessa.Count() + 1), 6, "Sequência do registro"));
}

// --- Returns ---------------------------------------------------------------------------------------

namespace {

// The motive fields of a CNAB 400 detail with occurrence `codigo` into the title.
void LerMotivos400(TREVuBancoHSBC& banco, const TRegistroRetorno& d, int codigo, TREVuTitulo& t) {
    const T tipo = t.OcorrenciaOriginal().Tipo;
    if (codigo == 19) {
        const std::string aceito = d.Campo(295, 1);
        t.MotivoRejeicaoComando.Add(aceito);
        t.DescricaoMotivoRejeicaoComando.Add(aceito == "A" ? "A - Aceito" : "D - Desprezado");
        return;
    }
    for (int k = 0; k < 5; ++k) {
        const int pos = 319 + 2 * k;
        const int motivo = static_cast<int>(d.Numero(pos, 2, "motivo da ocorrência"));
        const std::string texto = Trim(d.Campo(pos, 2)).empty() ? "00" : d.Campo(pos, 2);
        const bool sempre = k == 0 && (codigo == 2 || codigo == 6 || codigo == 9 || codigo == 10 || codigo == 15 ||
                                       codigo == 17);
        if (k == 0 && !sempre && motivo == 0) {
            t.MotivoRejeicaoComando.Add("00");
            t.DescricaoMotivoRejeicaoComando.Add("Sem Motivo");
        } else if (sempre || motivo != 0) {
            t.MotivoRejeicaoComando.Add(texto);
            t.DescricaoMotivoRejeicaoComando.Add(banco.CodMotivoRejeicaoToDescricao(tipo, motivo));
        }
    }
}

}  // namespace

void TREVuBancoHSBC::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& c = Cedente();
    const TRegistroRetorno h(ARetorno, 0);
    ConferirBancoRetorno(h.Campo(77, 3));
    const bool cnr = Trim(h.Campo(12, 15)) == "COBRANCA CNR";
    const std::string nome = Trim(h.Campo(47, 30));
    const std::string codigo = h.Campo(109, 11);
    const std::string agencia = Trim(h.Campo(28, 4));
    const std::string conta = Trim(h.Campo(38, 5));
    const std::string contaDigito = h.Campo(43, 2);
    const int numeroArquivo = static_cast<int>(h.Numero(389, 5, "número do arquivo"));
    const TDateTime dataArquivo = DataRetorno(h, 95, 2, "data do arquivo");
    const TDateTime dataCredito = cnr ? TDateTime() : DataRetorno(h, 120, 2, "data do crédito");
    const std::string tipoInscricao = ARetorno.Count() > 1 ? campos::Campo(ARetorno[1], 2, 2) : std::string();
    const std::string documento = tipoInscricao == "11"   ? Trim(campos::Campo(ARetorno[1], 7, 11))
                                  : tipoInscricao == "14" ? Trim(campos::Campo(ARetorno[1], 4, 14))
                                                          : std::string();
    if (!boleto.LeCedenteRetorno) {
        const std::string cr = "\r";
        if (!documento.empty() && documento != LetrasEDigitosMaiusculos(c.CNPJCPF()))
            throw Exception("CNPJ\\CPF do arquivo inválido");
        const std::string codigoCedente = OnlyNumber(c.CodigoCedente);
        if (StrToInt64Def(Trim(codigo), -1) != StrToInt64Def(codigoCedente, 0))
            throw Exception("Cedente do arquivo inválido" + cr + cr + "Informado = " + codigoCedente + cr +
                            "Esperado = " + codigo);
        if (agencia != OnlyNumber(c.Agencia()))
            throw Exception("Agencia do arquivo inválido" + cr + cr + "Informado = " + OnlyNumber(c.Agencia()) + cr +
                            "Esperado = " + agencia);
        if (StrToInt64Def(conta, -1) != StrToInt64Def(c.Conta(), 0))
            throw Exception("Conta do arquivo inválido" + cr + cr + "Informado = " +
                            std::to_string(StrToInt64Def(c.Conta(), 0)) + cr + "Esperado = " +
                            std::to_string(StrToInt64Def(conta, 0)));
    }
    boleto.NumeroArquivo = numeroArquivo;
    boleto.DataArquivo = dataArquivo;
    if (!cnr) boleto.DataCreditoLanc = dataCredito;
    c.Nome = nome;
    // A file without a document leaves the beneficiary's as it is.
    if (!cnr && !documento.empty()) c.SetCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito.clear();
    c.SetConta(conta);
    c.ContaDigito = contaDigito;
    c.TipoInscricao = tipoInscricao == "11" ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& d, TREVuTitulo& t) {
        t.SeuNumero = cnr ? d.Campo(117, 6) : d.Campo(38, 25);
        t.NumeroDocumento = d.Campo(117, 10);
        const int ocorrencia = static_cast<int>(d.Numero(109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        LerMotivos400(*this, d, ocorrencia, t);
        t.DataOcorrencia = DataRetorno(d, 111, 2, "data da ocorrência");
        t.SetVencimento(DataRetorno(d, 147, 2, "vencimento"));
        t.SetValorDocumento(d.Valor(153, 13, "valor do título"));
        t.ValorAbatimento = d.Valor(228, 13, "valor do abatimento");
        t.ValorDesconto = d.Valor(241, 13, "valor do desconto");
        t.ValorMoraJuros = d.Valor(267, 13, "juros de mora").ToDouble();
        t.ValorRecebido = d.Valor(254, 13, "valor recebido");
        t.ValorDespesaCobranca = d.Valor(176, 13, "tarifa");
        t.ValorIOF = Currency();
        t.ValorOutrosCreditos = Currency();
        t.ValorOutrasDespesas = Currency();
        t.SetCarteira(d.Campo(108, 1));
        t.SetNossoNumeroRetorno(cnr ? d.Campo(63, 13) : d.Campo(127, 11));
        if (cnr) {
            const TDateTime credito = DataRetorno(d, 83, 2, "data do crédito");
            if (DataDefinida(credito)) t.DataCredito = credito;
        }
    });
}

void TREVuBancoHSBC::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& c = Cedente();
    const TRegistroRetorno h(ARetorno, 0);
    ConferirBancoRetorno(h.Campo(1, 3));
    const std::string agencia = Trim(h.Campo(53, 5));
    const std::string conta = Trim(h.Campo(59, 12));
    const std::string contaDigito = h.Campo(71, 1);
    const std::string nome = Trim(h.Campo(73, 30));
    boleto.NumeroArquivo = static_cast<int>(h.Numero(158, 6, "número do arquivo"));
    boleto.DataArquivo = DataRetorno(h, 144, 4, "data do arquivo");
    std::string documento;
    std::string tipoLote;
    if (ARetorno.Count() > 1) {
        const TRegistroRetorno lote(ARetorno, 1);
        const TDateTime credito = lote.DataPartes(200, 202, 204, 4, "data do crédito");
        if (DataDefinida(credito)) boleto.DataCreditoLanc = credito;
        documento = c.TipoInscricao == TREVuPessoa::pJuridica ? Trim(RightStr(lote.Campo(19, 15), 14))
                                                              : Trim(RightStr(lote.Campo(23, 11), 11));
        tipoLote = lote.Campo(18, 1);
    }
    ValidarDadosRetorno(agencia, conta + contaDigito, documento, true);
    if (boleto.LeCedenteRetorno) {
        c.Nome = nome;
        if (!documento.empty()) c.SetCNPJCPF(documento);
        c.SetAgencia(agencia);
        c.AgenciaDigito = "0";
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
        c.CodigoCedente = conta + contaDigito;
        c.TipoInscricao = tipoLote == "1" ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    }

    boleto.ListadeBoletos().Clear();
    TREVuTitulo* titulo = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        const std::string segmento = r.Campo(14, 1);
        if (segmento == "T") {
            titulo = &boleto.CriarTituloNaLista();
            TREVuTitulo& t = *titulo;
            t.SeuNumero = Trim(r.Campo(59, 15));
            t.NumeroDocumento = r.Campo(59, 15);
            t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(r.Numero(16, 2, "código de movimento")));
            t.SetVencimento(DataRetorno(r, 74, 4, "vencimento"));
            t.SetValorDocumento(r.Valor(82, 15, "valor do título"));
            t.ValorDespesaCobranca = r.Valor(199, 15, "tarifa");
            t.SetCarteira(r.Campo(58, 1));
            t.SetNossoNumeroRetorno(r.Campo(38, 13));
            t.CodigoLiquidacao = r.Campo(214, 10);
            for (int k = 0; k < 5; ++k) {
                const std::string motivo = r.Campo(214 + 2 * k, 2);
                if (Trim(motivo).empty()) continue;
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, StrToIntDef(motivo, 0)));
            }
            const int64_t banco = StrToInt64Def(r.Campo(97, 3), -1);
            t.Liquidacao.Banco = banco == 0 ? 399 : static_cast<int>(banco);
            t.Liquidacao.Agencia = r.Campo(100, 5);
            t.Liquidacao.Origem.clear();
            t.Liquidacao.FormaPagto.clear();
        } else if (segmento == "U" && titulo) {
            TREVuTitulo& t = *titulo;
            const TDateTime ocorrencia = DataRetorno(r, 138, 4, "data da ocorrência");
            if (DataDefinida(ocorrencia)) t.DataOcorrencia = ocorrencia;
            const TDateTime credito = DataRetorno(r, 146, 4, "data do crédito");
            if (DataDefinida(credito)) t.DataCredito = credito;
            LerValoresSegmentoU(r, t);
        }
    }
}

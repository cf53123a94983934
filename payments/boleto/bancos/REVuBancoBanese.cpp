// Banese: identity, the nosso-número digit, the ASBACE key, barcode and printed fields, the code
// tables, and the CNAB 400 remittance and return.

#include "payments/boleto/bancos/REVuBancoBanese.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoBanese, cobBanese);

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using Oc = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasBanese[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, Oc::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira - Entrada"},
    {5, Oc::toRetornoTransferenciaCarteiraBaixa, "05-Transferencia Carteira - Baixa"},
    {6, Oc::toRetornoLiquidado, "06-Liquidação"},
    {7, Oc::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, Oc::toRetornoRecebimentoInstrucaoCancelarDesconto,
     "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, Oc::toRetornoBaixado, "09-Baixa"},
    {11, Oc::toRetornoTituloEmSer, "11-Título em Carteira(Em Ser)"},
    {12, Oc::toRetornoAbatimentoConcedido, "12-Confirmação do Recebimento de Instruções de Abatimento"},
    {13, Oc::toRetornoAbatimentoCancelado,
     "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
    {14, Oc::toRetornoVencimentoAlterado, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
    {17, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro,
     "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Recebimento de Instrução de Protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
    {21, Oc::toRetornoSegundaViaInstrumentoProtesto, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
    {22, Oc::toRetornoSegundaViaInstrumentoProtestoCartorio,
     "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
    {23, Oc::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
    {24, Oc::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, Oc::toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, Oc::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, Oc::toRetornoDadosAlterados, "27-Confirmação do Pedido de Alteração Outros Dados"},
    {28, Oc::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {29, Oc::toRetornoOcorrenciasDoSacado, "29-Ocorrência do Sacado"},
    {30, Oc::toRetornoAlteracaoDadosRejeitados, "30-Alteração de Outros Dados Rejeitada"},
    {33, Oc::toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, Oc::toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, Oc::toRetornoDesagendamentoDebitoAutomatico, "35-Confirmação do Cancelamento do Débito Automático Agendado"},
    {40, Oc::toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
    {42, Oc::toRetornoRecebimentoInstrucaoAlterarDados, "42-Confirmação da Alteração dos Dados do Sacado"},
    {43, Oc::toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
    {51, Oc::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
    {52, Oc::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
    {53, Oc::toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
    {98, Oc::toRetornoProtestado, "98-Instrução de Protesto Processada"},
    {99, Oc::toRetornoRemessaRejeitada, "99-Remessa Rejeitada"},
};

// Codes of the CNAB 240 returns only.
bool So240(int codigo) { return codigo == 29 || codigo == 33 || codigo == 34 || codigo == 35; }

const char* const kBaixado[] = {"COMANDADA BANCO",      "COMANDADA CLIENTE ARQUIVO", "COMANDADA CLIENTE ONLINE",
                                "DECURSO PRAZO CLIENTE", "DECURSO PRAZO BANCO",       "PROTESTADO",
                                "TITULO EXCLUIDO"};  // 09 to 15
const char* const kLiquidado[] = {"POR SALDO",         "POR CONTA",
                                  "NO PROPRIO BANCO",  "COMPENSAÇÃO ELETRONICA",
                                  "COMPENSAÇÃO CONVENCIONAL", "POR MEIO ELETRÔNICO",
                                  "DEPOIS DE FERIADO LOCAL",  "EM CARTÓRIO"};  // 01 to 08
const char* const kTarifas[] = {"TARIFAS DE EXTRATO DE POSIÇÃO",
                                "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA",
                                "TARIFA DE SUSTAÇÃO",
                                "TARIFA DE PROTESTO",
                                "TARIFA DE OUTRAS INSTRUÇOES",
                                "TARIFA DE OUTRAS OCORRENCIAS",
                                "TARIFA DE ENVIO DE DUPLICATA AO SACADO",
                                "CUSTAS DE PROTESTO",
                                "CUSTAS DE SUSTAÇÃO DE PROTESTO",
                                "CUSTAS DE CARTÓRIO DISTRIBUIDOR",
                                "CUSTAS DE EDITAL",
                                "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO",
                                "TARIFA SOBRE REGISTRO COBRADO NA BAIXA",
                                "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA",
                                "TARIFA SOBRE RATEIO DE CRÉDITO",
                                "TARIFA SOBRE INFORMAÇÃO VIA FAX",
                                "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO",
                                "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO",
                                "TARIFA SOBRE ARQUIVO MENSAL",
                                "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"};  // 01 to 20
const char* const kRecusado[] = {
    "CODIGO DO BANCO INVALIDO",
    "CODIGO DO REGISTRO DETALHE INVALIDO",
    "CODIGO DE SEGMENTO INVALIDO",
    "CODIGO DE MOVIMENTO NÃO PERMITIDO PARA CARTEIRA",
    "CODIGO DE MOVIMENTO INVALIDO",
    "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO",
    "AGENCIA/CONTA/DV INVALIDO",
    "NOSSO NUMERO INVALIDO",
    "NOSSO NUMERO DUPLICADO",
    "CARTEIRA INVALIDA",
    "FORMA DE CADASTRAMENTO DE TITULO INVALIDA",
    "TIPO DE DOCUMENTO INVALIDO",
    "IDENTIFICAÇÃO DA EMISSAO DE BOLETA INVALIDA",
    "IDENTIFICAÇÃO DA DISTRIBUIÇAO DA BOLETA INVALIDA",
    "CARACTERISTICAS DA COBRANÇA INCOMPATIVEIS",
    "DATA DE VENCIMENTO INVALIDA",
    "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO",
    "VENCIMENTO FORA DO PRAZO DE OPERAÇÃO",
    "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS",
    "VALOR DO TITULO INVALIDO",
    "ESPECIE DO TITULO INVALIDO",
    "ESPECIE DO TITULO NAO PERMITIDO PARA A CARTEIRA",
    "ACEITE INVALIDO",
    "DATA DA EMISSÃO INVALIDA",
    "DATA DA EMISSÃO POSTERIOR A DATA DE ENTRADA",
    "CODIGO DE JUROS E MORA INVALIDO",
    "VALOR/TAXA JUROS INVALIDO",
    "CODIGO DO DESCONTO INVALIDO",
    "VALOR DO DESCONTO MAIOR OU IGUAL VALOR DO TITULO",
    "DESCONTO A CONCEDER NAO CONFERE",
    "CONCESSÃO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR",
    "VALOR DO IOF INVALIDO",
    "VALOR DO ABATIMENTO INVALIDO",
    "VALOR DO ABATIMENTO MAIOR OU IGUAL AO TITULO",
    "VALOR A CONCEDER NAO CONFERE",
    "CONCESSÃO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR",
    "CODIGO PARA PROTESTO INVALIDO",
    "PRAZO PARA PROTESTO INVALIDO",
    "PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO",
    "TITULO COM ORDEM DE PROTESTO EMITIDA",
    "PEDIDO CANCELAMENTO/SUSTAÇÃO PARA TITULO SEM INSTRUÇÃO DE PROTESTO",
    "CODIGO PARA BAIXA/DEVOLUÇÃO INVALIDO",
    "PRAZO PARA BAIXA/DEVOLUÇÃO INVALIDO",
    "CODIGO DA MOEDA INVALIDO",
    "NOME DO SACADO NAO INFORMADO",
    "TIPO/NUMERO DE INSCRIÇÃO DO SACADO INVALIDO",
    "ENDEREÇO DO SACADO NÃO INFORMADO",
    "CEP INVALIDO",
    "CEP SEM PRAÇA DE COBRANÇA (NAO LOCALIZADO)",
    "CEP REFERENTE A UM BANCO CORRESPODENTE",
    "CEP INCOMPATIVEL COM A UNIDADE DA FEDERAÇÃO",
    "UNIDADE DA FEDERAÇÃO INVALIDA",
    "TIPO/NUMERO INSCRIÇÃO DO SACADOR/AVALISTA INVALIDO",
    "SACADOR AVALISTA NAO INFORMADO",
    "NOSSO NUMERO NO BANCO CORRESPODENTE NAO INFORMADO",
    "CODIGO DO BANCO CORRESPODENTE NAO INFORMADO",
    "CODIGO DA MULTA INVALIDO",
    "DATA DA MULTA INVALIDA",
    "VALOR PERCENTUAL DA MULTA INVALIDA",
    "MOVIMENTO PARA TITULO NAO CADASTRADO",
    "ALTERAÇÃO DA AGÊNCIA COBRADORA DV INVALIDO",
    "TIPO IMPRESSÃO INVALIDA",
    "ENTRADA TITULO JA CADASTRADO",
    "NUMERO LINHA INVALIDO",
    "CODIGO BANCO PARA DEBITO INVALIDO",
    "AGENCIA / CC /DV PARA DEBITO INVALIDO",
    "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BOLETO",
    "DEBITO AUTOMATICO AGENDADO",
};  // 01 to 68

// The text of motive `codigo` in a group whose first code is `primeiro`.
template <std::size_t N>
std::string Texto(const char* const (&grupo)[N], int primeiro, int codigo) {
    if (codigo < primeiro || codigo >= primeiro + static_cast<int>(N)) return OutrosMotivos(codigo);
    return grupo[codigo - primeiro];
}

using campos::Data6;

// The account as a number (0 when it is none), zero-filled to 8.
std::string Conta8(const TREVuCedente& c) {
    return CampoNumero(std::to_string(StrToInt64Def(Trim(c.Conta()), 0)), 8, "Conta");
}

std::string Movimento(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaCancelarAbatimento: return "05";
    case Oc::toRemessaAlterarVencimento: return "06";
    case Oc::toRemessaAlterarNumeroControle: return "08";
    case Oc::toRemessaProtestar: return "09";
    case Oc::toRemessaCancelarInstrucaoProtesto: return "18";
    case Oc::toRemessaCancelarInstrucaoProtestoBaixa: return "20";
    case Oc::toRemessaOutrasOcorrencias: return "31";
    default: return "01";
    }
}

std::string EspecieBanese(int codigo) {
    switch (codigo) {
    case 1: case 21: return "DM";
    case 2: case 22: return "NP";
    case 3: case 23: return "NS";
    case 4: case 24: return "CS";
    case 5: case 25: return "RC";
    case 10: case 30: return "LC";
    case 11: case 31: return "DS";
    default: return "DV";
    }
}

}  // namespace

TREVuBancoBanese::TREVuBancoBanese(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 7;
    m_nome = "Banese";
    m_numero = 47;
    m_tamanhoMaximoNossoNum = 9;
    m_tamanhoAgencia = 2;
    m_tamanhoConta = 9;
    m_tamanhoCarteira = 2;
}

std::string TREVuBancoBanese::ASBACE() const { return ExibirASBACE(m_asbace); }

std::string TREVuBancoBanese::CalcularCampoASBACE(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    const std::string conta = Copy(Trim(Conta8(c) + c.ContaDigito), 1, m_tamanhoConta);
    const std::string base = Trim(c.Agencia()) + Trim(conta) + Trim(MontarCampoNossoNumero(ATitulo)) + "047";
    if (Length(base) != 23)
        throw EREVuBoleto("Agência (2), conta e dígito (9) e nosso número (9) não formam a chave ASBACE: \"" + base +
                          "\"");
    return base + CalcularDigitosASBACE(base);
}

std::string TREVuBancoBanese::CodigoLiquidacao_Descricao(int CodLiquidacao) {
    static const char* const kCanais[] = {"Casa Lotérica",           "Agências CAIXA",          "Compensação Eletrônica",
                                          "Compensação Convencional", "Internet Banking",        "Correspondente Bancário",
                                          "Em Cartório"};
    if (CodLiquidacao < 2 || CodLiquidacao > 8) return {};
    return kCanais[CodLiquidacao - 2];
}

void TREVuBancoBanese::EhObrigatorioAgenciaDV() {}

void TREVuBancoBanese::EhObrigatorioContaDV() {}

std::string TREVuBancoBanese::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    const std::string agencia = PadLeft(Trim(Cedente().Agencia()), 3, '0');
    return DigitoModulo11(RestoModulo11(agencia + RightStr(ATitulo.NossoNumero(), 8), 2, 9), "0");
}

std::string TREVuBancoBanese::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasBanese, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return o ? o->descricao : std::string();
}

TREVuTipoOcorrencia TREVuBancoBanese::CodOcorrenciaToTipo(int CodOcorrencia) {
    if (So240(CodOcorrencia) && Boleto().LayoutRemessa != TREVuLayoutRemessa::c240)
        return Oc::toRetornoOutrasOcorrencias;
    return TipoDaOcorrencia(kOcorrenciasBanese, CodOcorrencia);
}

std::string TREVuBancoBanese::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoTipo(kOcorrenciasBanese, TipoOcorrencia);
    if (!o || (So240(o->codigo) && Boleto().LayoutRemessa != TREVuLayoutRemessa::c240)) return "02";
    return PadLeft(std::to_string(o->codigo), 2, '0');
}

std::string TREVuBancoBanese::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    switch (TipoOcorrencia) {
    case Oc::toRetornoBaixado: return Texto(kBaixado, 9, CodMotivo);
    case Oc::toRetornoLiquidado: return Texto(kLiquidado, 1, CodMotivo);
    case Oc::toRetornoTarifaOcorrencias: return Texto(kTarifas, 1, CodMotivo);
    case Oc::toRetornoRegistroRecusado:
    case Oc::toRetornoEntradaRejeitadaCarne: return Texto(kRecusado, 1, CodMotivo);
    default: return {};
    }
}

std::string TREVuBancoBanese::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    m_asbace = CalcularCampoASBACE(ATitulo);
    return MontarCodigoBarrasCampoLivre(ATitulo, m_asbace);
}

std::string TREVuBancoBanese::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    // Read in 64 bits: a nosso número of nine significant digits does not print as zeros.
    const int64_t numero = StrToInt64Def(Trim(ATitulo.NossoNumero()) + Trim(CalcularDigitoVerificador(ATitulo)), 0);
    return CampoNumero(std::to_string(numero), m_tamanhoMaximoNossoNum, "Nosso Número com o dígito");
}

std::string TREVuBancoBanese::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + "/" + Conta8(c) + c.ContaDigito;
}

// --- CNAB 400 ------------------------------------------------------------------------------------

void TREVuBancoBanese::GerarRegistroHeader400(int, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add(UpperCase("01REMESSA01" + CampoTexto("COBRANCA", 15) +
                           CampoNumero(OnlyNumber(Copy(Trim(c.Conta()), 1, 11)), 11, "Conta") + Brancos(9) +
                           CampoTexto(c.Nome, 30) + "047" + CampoTexto("Banese", 8) + Brancos(7) +
                           FormatDateTime("ddmmyy", Boleto().Agora()) + Brancos(294) + "000001"));
}

void TREVuBancoBanese::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;

    const std::string tipoAvalista = Trim(a.CNPJCPF).empty()               ? "0"
                                     : a.Pessoa == TREVuPessoa::pFisica   ? "1"
                                     : a.Pessoa == TREVuPessoa::pJuridica ? "2"
                                                                          : "9";
    // Who issues: the beneficiary (and the bank that does not reissue) "00501" "01"; the bank,
    // also when it reissues or pre-issues the boletos, "00000" "21".
    const bool bancoEmite = c.ResponEmissao == TREVuResponEmissao::tbBancoEmite ||
                            c.ResponEmissao == TREVuResponEmissao::tbBancoReemite ||
                            c.ResponEmissao == TREVuResponEmissao::tbBancoPreEmite;
    const std::string instrucoes =
        campos::DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento()
            ? "P6" + CampoNumero(std::to_string(campos::DiasEntre(t.Vencimento(), t.DataProtesto())), 2,
                                 "Dias de protesto")
            : CampoNumero(Trim(t.Instrucao1), 2, "Instrução 1") + CampoNumero(Trim(t.Instrucao2), 2, "Instrução 2");
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "99";
    const std::string mensagem = t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string();

    aRemessa.Add(UpperCase(
        "1" + std::string(c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02") +
        PadRight(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, '0') +
        CampoNumero(OnlyNumber(Copy(Trim(c.Conta()), 1, 11)), 11, "Conta") + Brancos(9) + CampoTexto(t.SeuNumero, 25) +
        PadRight(RightStr(t.NossoNumero(), 8) + CalcularDigitoVerificador(t), 10, '0') +
        (t.PercentualMulta > 0 ? "1" : "0") +
        CampoValor(Currency::FromDouble(t.PercentualMulta, TRoundingMode::HalfEven), 9, "Percentual de multa") +
        Brancos(6) + "00" + "00" + tipoAvalista +
        CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 14, "CNPJ/CPF do avalista") +
        CampoNumero(std::to_string(StrToIntDef(Trim(t.Carteira()), 0)), 1, "Carteira") +
        Movimento(t.OcorrenciaOriginal().Tipo) + CampoTexto(t.NumeroDocumento, 10) + Data6(t.Vencimento()) + "000" +
        CampoValor(t.ValorDocumento(), 10, "Valor do documento") + "047" + (bancoEmite ? "00000" : "00501") +
        (bancoEmite ? "21" : "01") + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data6(t.DataDocumento) +
        instrucoes + (t.ValorMoraJuros > 0 ? "0" : "9") +
        CampoValor(Currency::FromDouble(t.ValorMoraJuros, TRoundingMode::HalfEven), 12, "Juros de mora") +
        DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + s.Numero, 40) + CampoTexto(s.Bairro, 12) + CampoTexto(OnlyNumber(s.CEP), 8) +
        CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + CampoTexto(mensagem, 40) + "00" + "0" +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro")));
}

void TREVuBancoBanese::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    if (StrToIntDef(header.Campo(77, 3), -1) != m_numero)
        throw Exception(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);
    const std::string nome = Trim(header.Campo(47, 30));
    const std::string conta = Trim(header.Campo(27, 11));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");

    // The beneficiary's document stands in the first detail.
    if (ARetorno.Count() < 2) header.Recusar("o arquivo de retorno não tem registros de detalhe");
    const TRegistroRetorno primeiro(ARetorno, 1);
    const bool cpf = campos::NumeroDe(primeiro.Campo(2, 2)) == 1;
    const std::string documento = cpf ? primeiro.Campo(7, 11) : primeiro.Campo(4, 14);
    if (!boleto.LeCedenteRetorno) {
        if (LetrasEDigitosMaiusculos(documento) != LetrasEDigitosMaiusculos(cedente.CNPJCPF()))
            throw Exception("CNPJ\\CPF do arquivo inválido");
        if (conta != RightStr(OnlyNumber(cedente.Conta()), Length(conta)))
            throw Exception("Agencia\\Conta do arquivo inválido");
    }
    cedente.TipoInscricao = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    cedente.SetCNPJCPF(documento);
    cedente.Nome = nome;
    cedente.SetConta(conta);

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& d, TREVuTitulo& t) {
        t.SeuNumero = d.Campo(38, 25);
        t.NumeroDocumento = d.Campo(117, 10);
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(d.Numero(109, 2, "código da ocorrência")));
        for (int inicio = 378; inicio <= 384; inicio += 2) {
            const int motivo = static_cast<int>(d.Numero(inicio, 2, "motivo da ocorrência"));
            t.MotivoRejeicaoComando.Add(PadLeft(std::to_string(motivo), 2, '0'));
            if (motivo != 0)
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, motivo));
        }
        t.DataOcorrencia = d.Data6(111, "data da ocorrência");
        const std::string especie = d.Campo(174, 2);
        t.EspecieDoc = Trim(especie).empty() ? "99" : EspecieBanese(static_cast<int>(d.Numero(174, 2, "espécie")));
        t.SetVencimento(d.Data6(147, "vencimento"));
        t.SetValorDocumento(d.Valor(156, 10, "valor do título"));
        t.ValorRecebido = LerValoresRetorno400(d, t);
        t.SetCarteira(d.Campo(108, 1));
        t.SetNossoNumero(d.Campo(63, 8));
        t.ValorDespesaCobranca = d.Valor(176, 13, "despesas de cobrança");
        if (campos::NumeroDe(d.Campo(111, 6)) != 0) {
            t.DataCredito = t.DataOcorrencia;
            t.DataBaixa = t.DataOcorrencia;
        }
        t.CodigoLiquidacao = d.Campo(83, 2);
    });
}

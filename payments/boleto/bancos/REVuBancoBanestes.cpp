#include "payments/boleto/bancos/REVuBancoBanestes.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <map>
#include <utility>

REVU_REGISTRAR_BANCO(TREVuBancoBanestes, cobBanestes);

namespace {

using campos::DataDefinida;
using campos::Dia;
using campos::Brancos;
using campos::Campo;
using campos::LetrasEDigitosMaiusculos;
using campos::NumeroDe;
using campos::TRegistroRetorno;
using campos::Zeros;

using enum TREVuTipoOcorrencia;


std::string Data8(TDateTime d) { return FormatDateTime("ddmmyyyy", d); }
std::string Data6(TDateTime d) { return FormatDateTime("ddmmyy", d); }
std::string Num(long long n, int largura, const char* campo) { return CampoNumero(std::to_string(n), largura, campo); }
std::string ValorJuros(double v, int largura) { return CampoValor(Currency::FromDouble(v, TRoundingMode::HalfEven), largura, "Juros"); }

const char* const kEspecies[] = {"CH", "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE", "NCI", "NCR", "NP",
                                 "NPR", "TM", "TS", "NS", "RC", "FAT", "ND", "AP", "ME", "PC", "NF", "DD"};

struct TOcorrencia {
    int codigo;
    TREVuTipoOcorrencia tipo;
    const char* descricao;
};
const TOcorrencia kOcorrenciasBanestes[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira - Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferencia Carteira - Baixa"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, toRetornoBaixado, "09-Baixa"},
    {11, toRetornoTituloEmSer, "11-Título em Carteira(Em Ser)"},
    {12, toRetornoAbatimentoConcedido, "12-Confirmação do Recebimento de Instruções de Abatimento"},
    {13, toRetornoAbatimentoCancelado, "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
    {14, toRetornoVencimentoAlterado, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Recebimento de Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
    {21, toRetornoSegundaViaInstrumentoProtesto, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
    {22, toRetornoSegundaViaInstrumentoProtestoCartorio, "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
    {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoDadosAlterados, "27-Confirmação do Pedido de Alteração Outros Dados"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrência do Sacado"},
    {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração de Outros Dados Rejeitada"},
    {33, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Confirmação do Cancelamento do Débito Automático Agendado"},
    {40, toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
    {42, toRetornoRecebimentoInstrucaoAlterarDados, "42-Confirmação da Alteração dos Dados do Sacado"},
    {43, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
    {98, toRetornoProtestado, "98-Instrução de Protesto Processada"},
    {99, toRetornoRemessaRejeitada, "99-Remessa Rejeitada"},
};

// Movement codes: type, CNAB 240 code, CNAB 400 code.
struct TMovimento {
    TREVuTipoOcorrencia tipo;
    const char* c240;
    const char* c400;
};
const TMovimento kMovimentos[] = {
    {toRemessaBaixar, "02", "02"},
    {toRemessaConcederAbatimento, "04", "04"},
    {toRemessaCancelarAbatimento, "05", "05"},
    {toRemessaAlterarVencimento, "06", "06"},
    {toRemessaConcederDesconto, "07", "12"},
    {toRemessaCancelarDesconto, "08", "13"},
    {toRemessaProtestar, "09", "09"},
    {toRemessaCancelarInstrucaoProtestoBaixa, "10", "20"},
    {toRemessaCancelarInstrucaoProtesto, "11", "18"},
    {toRemessaAlterarSeuNumero, "01", "08"},
    {toRemessaAlterarUsoEmpresa, "01", "07"},
    {toRemessaNaoProtestar, "01", "10"},
    {toRemessaNaoCobrarJurosMora, "13", "11"},
    {toRemessaAlterarJurosMora, "12", "17"},
    {toRemessaAlterarMulta, "14", "15"},
    {toRemessaDispensarMulta, "15", "16"},
    {toRemessaAlterarDesconto, "16", "14"},
    {toRemessaAlterarValorAbatimento, "18", "19"},
    {toRemessaAlterarNumeroTituloBeneficiario, "21", "01"},
    {toRemessaAlterarDadosPagador, "23", "23"},
    {toRemessaAlterarDadosSacadorAvalista, "24", "24"},
    {toRemessaRecusaAlegacaoPagador, "30", "01"},
    {toRemessaAlterarOutrosDados, "31", "01"},
    {toRemessaAlterarDadosRateioCredito, "33", "01"},
    {toRemessaPedidoCancelamentoDadosRateioCredito, "34", "01"},
    {toRemessaPedidoDesagendamentoDebietoAutom, "35", "01"},
};

const std::map<int, const char*>& Rejeicoes() {
    static const std::map<int, const char*> tabela = {
        {1, "CODIGO DO BANCO INVALIDO"}, {2, "CODIGO DO REGISTRO DETALHE INVALIDO"},
        {3, "CODIGO DO SEGMENTO INVALIDO"}, {4, "CODIGO DE MOVIMENTO NAO PERMITIDO PARA CARTEIRA"},
        {5, "CODIGO DE MOVIMENTO INVALIDO"}, {6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
        {7, "AGENCIA/CONTA/DV INVALIDO"}, {8, "NOSSO NUMERO INVALIDO"}, {9, "NOSSO NUMERO DUPLICADO"},
        {10, "CARTEIRA INVALIDA"}, {11, "FORMA DE CADASTRAMENTO DO TITULO INVALIDO"},
        {12, "TIPO DE DOCUMENTO INVALIDO"}, {13, "IDENTIFICACAO DA EMISSAO DO BLOQUETO INVALIDA"},
        {14, "IDENTIFICACAO DA DISTRIBUICAO DO BLOQUETO INVALIDA"}, {15, "CARACTERISTICAS DA COBRANCA INCOMPATIVEIS"},
        {16, "DATA DE VENCIMENTO INVALIDA"}, {17, "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO"},
        {18, "VENCIMENTO FORA DO PRAZO DE OPERACAO"},
        {19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
        {20, "VALOR DO TITULO INVALIDO"}, {21, "ESPECIE DO TITULO INVALIDA"},
        {22, "ESPECIE NAO PERMITIDA PARA A CARTEIRA"}, {23, "ACEITE INVALIDO"}, {24, "DATA DA EMISSAO INVALIDA"},
        {25, "DATA DA EMISSAO POSTERIOR A DATA"}, {26, "CODIGO DE JUROS DE MORA INVALIDO"},
        {27, "VALOR/TAXA DE JUROS DE MORA INVALIDO"}, {28, "CODIGO DO DESCONTO INVALIDO"},
        {29, "VALOR DO DESCONTO MAIOR OU IGUAL AO VALOR DO TITULO"},
        {30, "DESCONTO A CONCEDER NAO CONFERE"}, {31, "CONCESSAO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR"},
        {32, "VALOR DO IOF INVALIDO"}, {33, "VALOR DO ABATIMENTO INVALIDO"},
        {34, "VALOR DO ABATIMENTO MAIOR OU IGUAL AO VALOR DO TITULO"}, {35, "ABATIMENTO A CONCEDER NAO CONFERE"},
        {36, "CONCESSAO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR"}, {37, "CODIGO PARA PROTESTO INVALIDO"},
        {38, "PRAZO PARA PROTESTO INVALIDO"}, {39, "PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO"},
        {40, "TITULO COM ORDEM DE PROTESTO EMITIDA"}, {41, "PEDIDO DE CANCELAMENTO/SUSTACAO PARA TITULOS SEM INSTRUCAO DE PROTESTO"},
        {42, "CODIGO PARA BAIXA/DEVOLUCAO INVALIDO"}, {43, "PRAZO PARA BAIXA/DEVOLUCAO INVALIDO"},
        {44, "CODIGO DA MOEDA INVALIDO"}, {45, "NOME DO SACADO NAO INFORMADO"},
        {46, "TIPO/NUMERO DE INSCRICAO DO SACADO INVALIDOS"}, {47, "ENDERECO DO SACADO NAO INFORMADO"},
        {48, "CEP INVALIDO"}, {49, "CEP SEM PRACA DE COBRANCA"}, {50, "CEP REFERENTE A UM BANCO CORRESPONDENTE"},
        {51, "CEP INCOMPATIVEL COM A UNIDADE DA FEDERACAO"}, {52, "UNIDADE DA FEDERACAO INVALIDA"},
        {53, "TIPO/NUMERO DE INSCRICAO DO SACADOR/AVALISTA INVALIDOS"}, {54, "SACADOR/AVALISTA NAO INFORMADO"},
        {55, "NOSSO NUMERO NO BANCO CORRESPONDENTE NAO INFORMADO"}, {56, "CODIGO DO BANCO CORRESPONDENTE NAO INFORMADO"},
        {57, "CODIGO DA MULTA INVALIDO"}, {58, "DATA DA MULTA INVALIDA"},
        {59, "VALOR/PERCENTUAL DA MULTA INVALIDO"}, {60, "MOVIMENTO PARA TITULO NAO CADASTRADO"},
        {61, "ALTERAÇÃO DA AGÊNCIA COBRADORA DV INVALIDO"}, {62, "TIPO DE IMPRESSAO INVALIDO"},
        {63, "ENTRADA TITULO JA CADASTRADO"}, {64, "NUMERO DA LINHA INVALIDO"},
        {65, "CODIGO DO BANCO PARA DEBITO INVALIDO"}, {66, "AGENCIA/CONTA/DV PARA DEBITO INVALIDO"},
        {67, "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BLOQUETO"},
        {68, "DEBITO AUTOMATICO AGENDADO"}, {69, "DEBITO NAO AGENDADO - ERRO NOS DADOS DA REMESSA"},
        {70, "DEBITO NAO AGENDADO - SACADO NAO CONSTA DO CADASTRO DE AUTORIZANTE"},
        {71, "DEBITO NAO AGENDADO - CEDENTE NAO AUTORIZADO PELO SACADO"},
        {72, "DEBITO NAO AGENDADO - CEDENTE NAO PARTICIPA DA MODALIDADE DEBITO AUTOMATICO"},
        {73, "DEBITO NAO AGENDADO - CODIGO DE MOEDA DIFERENTE DE REAL"},
        {74, "DEBITO NAO AGENDADO - DATA DE VENCIMENTO INVALIDA"},
        {75, "DÉBITO NÃO AGENDADO, CONFORME SEU PEDIDO, TÍTULO NÃO REGISTRADO"},
        {76, "DEBITO NAO AGENDADO - TIPO/NUMERO DE INSCRICAO DO DEBITADO INVALIDO"},
        {77, "TRANSFERENCIA PARA DESCONTO NAO PERMITIDA PARA A CARTEIRA DO TITULO"},
        {78, "DATA INFERIOR OU IGUAL AO VENCIMENTO PARA DEBITO AUTOMATICO"},
        {79, "DATA JUROS DE MORA INVALIDA"}, {80, "DATA DO DESCONTO INVALIDA"},
        {81, "TENTATIVAS DE DEBITO ESGOTADAS - BAIXADO"}, {82, "TENTATIVAS DE DEBITO ESGOTADAS - PENDENTE"},
        {83, "LIMITE EXCEDIDO"}, {84, "NUMERO DE AUTORIZACAO INEXISTENTE"}, {85, "TITULO COM PAGAMENTO VINCULADO"},
        {86, "SEU NÚMERO INVÁLIDO"}, {92, "SACADO ELETRÔNICO - DDA"}, {98, "ERRO NA FORMAÇÃO DO CARNÊ"},
    };
    return tabela;
}

const std::map<int, const char*>& Liquidacoes() {
    static const std::map<int, const char*> tabela = {
        {1, "POR SALDO"}, {2, "POR CONTA"}, {3, "NO PROPRIO BANCO"}, {4, "COMPENSAÇÃO ELETRONICA"},
        {5, "COMPENSAÇÃO CONVENCIONAL"}, {6, "POR MEIO ELETRÔNICO"}, {7, "DEPOIS DE FERIADO LOCAL"},
        {8, "EM CARTÓRIO"}, {9, "COMANDADA BANCO"}, {10, "COMANDADA CLIENTE ARQUIVO"},
        {11, "COMANDADA CLIENTE ONLINE"}, {12, "DECURSO PRAZO CLIENTE"}, {13, "DECURSO PRAZO BANCO"},
        {14, "PROTESTADO"}, {15, "TITULO EXCLUIDO"},
    };
    return tabela;
}

const std::map<int, const char*>& Tarifas() {
    static const std::map<int, const char*> tabela = {
        {1, "TARIFAS DE EXTRATO DE POSIÇÃO"}, {2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
        {3, "TARIFA DE SUSTAÇÃO"}, {4, "TARIFA DE PROTESTO"}, {5, "TARIFA DE OUTRAS INSTRUÇOES"},
        {6, "TARIFA DE OUTRAS OCORRENCIAS"}, {7, "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
        {8, "CUSTAS DE PROTESTO"}, {9, "CUSTAS DE SUSTAÇÃO DE PROTESTO"}, {10, "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
        {11, "CUSTAS DE EDITAL"}, {12, "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
        {13, "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"}, {14, "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
        {15, "TARIFA SOBRE RATEIO DE CRÉDITO"}, {16, "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
        {17, "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"}, {18, "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
        {19, "TARIFA SOBRE ARQUIVO MENSAL"}, {20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
    };
    return tabela;
}

const std::map<int, const char*>& ErrosArquivo() {
    static const std::map<int, const char*> tabela = {
        {1, "REMESSA EM DUPLICIDADE"}, {2, "ERRO NA SEQUÊNCIA DO REGISTRO"}, {3, "CÓDIGO DO BANCO INVÁLIDO"},
        {4, "CEDENTE NÃO CADASTRADO"}, {5, "REGISTRO NÃO É HEADER"}, {6, "ARQUIVO NAO É REMESSA"},
        {7, "SERVIÇO NÃO É COBRANCA"}, {8, "CONTA CORRENTE DIFERENTE DO REGISTRO HEADER"},
        {9, "CÓDIGO DE OCORRÊNCIA INVÁLIDO"}, {10, "ERRO NA SEQUÊNCIA DO LOTE"},
        {11, "NÚMERO DO LOTE DO REGISTRO DETALHES DIFERE DO REGISTRO DE HEADER"},
        {12, "FALTA REGISTRO DE TRAILLER DO ARQUIVO"},
        {13, "NÚMERO DO LOTE DO REGISTRO TRAILLER DIFERE DO REGISTRO DE HEADER"},
        {14, "ERRO NA QUANTIDADE DE REGISTRO DO LOTE"}, {15, "NÚMERO DO LOTE DO REGISTRO TRAILLER INVÁLIDO"},
        {16, "ERRO NA QUANTIDADE DE LOTES DO ARQUIVO"}, {17, "CÓDIGO DO SEGMENTO FORA DE ORDEM"},
        {18, "CÓDIGO DO REGISTRO FORA DE ORDEM"}, {19, "CÓDIGO DO REGISTRO INVÁLIDO"}, {99, "OUTROS MOTIVOS"},
    };
    return tabela;
}

std::string EspecieRetorno240(int codigo) {
    if (codigo >= 1 && codigo <= 24) return kEspecies[codigo - 1];
    return codigo == 32 ? "BDP" : "";
}

std::string EspecieRetorno400(const std::string& campo) {
    if (Trim(campo).empty()) return "99";
    switch (NumeroDe(campo)) {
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

TREVuBancoBanestes::TREVuBancoBanestes(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_numero = 21;
    m_digito = 3;
    m_nome = "Banestes";
    m_tamanhoMaximoNossoNum = 8;
    m_tamanhoAgencia = 3;
    m_tamanhoConta = 11;
    m_tamanhoCarteira = 2;
    m_layoutVersaoArquivo = 40;
    m_layoutVersaoLote = 40;
    m_codigosMoraAceitos = "01239";
}

std::string TREVuBancoBanestes::ASBACE() const { return ExibirASBACE(m_asbace); }

std::string TREVuBancoBanestes::CalcularCampoASBACE(TREVuTitulo& ATitulo) {
    // The key is defined for its full widths only; a short part would move every digit after it.
    const std::string nosso = Copy(ATitulo.NossoNumero(), 1, 8);
    const std::string conta = Copy(Trim(Cedente().Conta()), 1, 11);
    if (nosso.size() != 8) throw EREVuBoleto("Nosso número deve ter 8 dígitos para a chave ASBACE: \"" + nosso + "\"");
    if (conta.size() != 11) throw EREVuBoleto("Conta deve ter 11 dígitos para a chave ASBACE: \"" + conta + "\"");
    const std::string modalidade = Cedente().Modalidade.empty() ? "4" : Cedente().Modalidade;
    const std::string chave = nosso + conta + modalidade + "021";
    if (chave.size() != 23) throw EREVuBoleto("Modalidade deve ter 1 dígito para a chave ASBACE: \"" + modalidade + "\"");
    return chave + CalcularDigitosASBACE(chave);
}

void TREVuBancoBanestes::EhObrigatorioAgenciaDV() {}

void TREVuBancoBanestes::EhObrigatorioContaDV() {}

std::string TREVuBancoBanestes::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    const std::string nosso = ATitulo.NossoNumero();
    if (!SoDigitos(nosso)) throw EREVuBoleto("Nosso número deve ter apenas dígitos: \"" + nosso + "\"");
    auto digito = [this](const std::string& base) {
        Modulo().CalculoPadrao();
        Modulo().MultiplicadorFinal = 13;
        Modulo().Documento = base;
        Modulo().Calcular();
        return std::to_string(Modulo().DigitoFinal());
    };
    const std::string d1 = digito(nosso);
    return d1 + digito(nosso + d1);
}

std::string TREVuBancoBanestes::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const int codigo = StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0);
    for (const auto& o : kOcorrenciasBanestes)
        if (o.codigo == codigo) return o.descricao;
    return {};
}

TREVuTipoOcorrencia TREVuBancoBanestes::CodOcorrenciaToTipo(int CodOcorrencia) {
    for (const auto& o : kOcorrenciasBanestes)
        if (o.codigo == CodOcorrencia) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

std::string TREVuBancoBanestes::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    for (const auto& o : kOcorrenciasBanestes)
        if (o.tipo == TipoOcorrencia) return PadLeft(std::to_string(o.codigo), 2, '0');
    return "02";
}

std::string TREVuBancoBanestes::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const std::map<int, const char*>* tabela = nullptr;
    bool outros = true;
    switch (TipoOcorrencia) {
    case toRetornoRegistroConfirmado: case toRetornoRegistroRecusado: case toRetornoInstrucaoRejeitada:
    case toRetornoAlteracaoDadosRejeitados: tabela = &Rejeicoes(); break;
    case toRetornoLiquidado: case toRetornoLiquidadoAposBaixaOuNaoRegistro: case toRetornoBaixado:
        tabela = &Liquidacoes(); break;
    case toRetornoDebitoTarifas: case toRetornoTarifaOcorrencias: tabela = &Tarifas(); break;
    case toRetornoOutrasOcorrencias: tabela = &ErrosArquivo(); outros = false; break;
    default: return {};
    }
    const auto it = tabela->find(CodMotivo);
    if (it != tabela->end()) return it->second;
    return outros ? OutrosMotivos(CodMotivo) : std::string();
}

std::string TREVuBancoBanestes::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    for (const auto& m : kMovimentos)
        if (m.tipo == TipoOcorrencia) return c240 ? m.c240 : m.c400;
    return "01";
}

std::string TREVuBancoBanestes::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    m_asbace = CalcularCampoASBACE(ATitulo);
    return MontarCodigoBarrasCampoLivre(ATitulo, m_asbace);
}

std::string TREVuBancoBanestes::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoBanestes::MontarCampoCodigoCedente(TREVuTitulo&) {
    return Cedente().Agencia() + "/" + Cedente().Conta();
}

// --- CNAB 240 ------------------------------------------------------------------------------------

std::string TREVuBancoBanestes::GerarRegistroHeader240(int NumeroRemessa) {
    const TREVuCedente& c = Cedente();
    const TDateTime agora = Boleto().Agora();
    const std::string tipo = c.TipoInscricao == TREVuPessoa::pJuridica ? "2" : "1";
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    const std::string conta = CampoNumero(OnlyNumber(c.Conta()), 12, "Conta");
    const std::string arquivo = "02100000" + Brancos(9) + tipo + CampoNumero(documento, 14, "CNPJ/CPF") + Brancos(20) +
                                "00000" + " " + conta + "0" + "0" + CampoTexto(c.Nome, 30) +
                                CampoTexto("BANESTES", 30) + Brancos(10) + "1" + FormatDateTime("ddmmyyyy", agora) +
                                FormatDateTime("hhnnss", agora) +
                                CampoNumero(OnlyNumber(IntToStr(NumeroRemessa)), 6, "Número da remessa") +
                                Num(m_layoutVersaoArquivo, 3, "Versão do arquivo") + "00000" + "REMESSA" + Brancos(62);
    const std::string lote = "02100011R01" + Brancos(2) + Num(m_layoutVersaoLote, 3, "Versão do lote") + " " + tipo +
                             CampoNumero(documento, 15, "CNPJ/CPF") + Brancos(20) + "00000" + " " + conta + "0" + " " +
                             CampoTexto(c.Nome, 30) + Brancos(80) +
                             CampoNumero(OnlyNumber(IntToStr(NumeroRemessa)), 8, "Número da remessa") +
                             FormatDateTime("ddmmyyyy", agora) + "00000000" + Brancos(33);
    SequencialRegistro = 0;
    QuantidadeDesconto = QuantidadeSimples = QuantidadeCaucionada = 0;
    TotalCobrancaDesconto = TotalCobrancaSimples = TotalCobrancaCaucionada = Currency();
    return arquivo + "\r\n" + lote;
}

std::string TREVuBancoBanestes::SegmentoInicio(char segmento, TREVuTitulo& ATitulo) {
    ++SequencialRegistro;
    return "02100013" + Num(SequencialRegistro, 5, "Sequência do registro") + segmento + " " +
           TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo);
}

std::string TREVuBancoBanestes::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    const std::string& carteira = ATitulo.Carteira();
    const int carteiraNum = StrToIntDef(Trim(carteira), -1);
    if (carteira == "01") {
        ++QuantidadeDesconto;
        TotalCobrancaDesconto += ATitulo.ValorDocumento();
    } else if (carteira == "13" || carteiraNum == 3) {
        ++QuantidadeCaucionada;
        TotalCobrancaCaucionada += ATitulo.ValorDocumento();
    } else {
        ++QuantidadeSimples;
        TotalCobrancaSimples += ATitulo.ValorDocumento();
    }

    const std::string emissao = c.ResponEmissao == TREVuResponEmissao::tbCliEmite     ? "2"
                                : c.ResponEmissao == TREVuResponEmissao::tbBancoEmite ? "1"
                                                                                      : "4";
    const std::string distribuicao = ATitulo.CarteiraEnvio == TREVuCarteiraEnvio::tceCedente ? "2" : "1";
    std::string protesto = "0";
    switch (ATitulo.CodigoNegativacao) {
    case TREVuCodigoNegativacao::cnProtestarCorrido: protesto = "1"; break;
    case TREVuCodigoNegativacao::cnProtestarUteis: protesto = "2"; break;
    case TREVuCodigoNegativacao::cnNaoProtestar: protesto = "3"; break;
    case TREVuCodigoNegativacao::cnCancelamento: protesto = "9"; break;
    default: break;
    }
    std::string codCarteira = carteiraNum == 1 || carteiraNum == 11 ? "1" : carteiraNum == 13 ? "3" : carteira;
    codCarteira = PadRight(Copy(codCarteira, 1, 1), 1, ' ');
    std::string especie = "99";
    for (int i = 0; i < 24; ++i)
        if (ATitulo.EspecieDoc == kEspecies[i]) especie = PadLeft(std::to_string(i + 1), 2, '0');
    const bool semDesconto = [](TREVuTipoDesconto t) {
        return t == TREVuTipoDesconto::tdNaoConcederDesconto || t == TREVuTipoDesconto::tdCancelamentoDesconto;
    }(ATitulo.TipoDesconto);
    const bool baixa = DataDefinida(ATitulo.DataBaixa) && Dia(ATitulo.DataBaixa) > Dia(ATitulo.Vencimento());
    auto mensagem = [&ATitulo](int i) {
        return i < ATitulo.Mensagem.Count() ? CampoTexto(ATitulo.Mensagem[i], 40) : Brancos(40);
    };

    const std::string p =
        SegmentoInicio('P', ATitulo) + "00000" + " " + CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") + "0" + " " +
        CampoNumero(ATitulo.NossoNumero() + CalcularDigitoVerificador(ATitulo), 10, "Nosso número") + Brancos(10) +
        codCarteira + "1" + " " + emissao + distribuicao + CampoTexto(ATitulo.NumeroDocumento, 15) +
        Data8(ATitulo.Vencimento()) + CampoValor(ATitulo.ValorDocumento(), 15, "Valor do documento") + "00000" + "0" +
        especie + (ATitulo.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data8(ATitulo.DataDocumento) +
        // A numeric field: the layout's code when the title gives none.
        Copy(ATitulo.CodigoMora().empty() ? DefineCodigoMoraJuros(ATitulo) : ATitulo.CodigoMora(), 1, 1) +
        (ATitulo.CodigoMora() == "3" ? Zeros(8) : Data8(ATitulo.DataMoraJuros)) + ValorJuros(ATitulo.ValorMoraJuros, 15) +
        TipoDescontoToString(ATitulo.TipoDesconto) + (semDesconto ? Zeros(8) : Data8(ATitulo.DataDesconto)) +
        CampoValor(ATitulo.ValorDesconto, 15, "Desconto") + CampoValor(ATitulo.ValorIOF, 15, "IOF") +
        CampoValor(ATitulo.ValorAbatimento, 15, "Abatimento") + CampoTexto(ATitulo.SeuNumero, 25) + protesto +
        Num(ATitulo.DiasDeProtesto(), 2, "Dias de protesto") + (baixa ? "1" : "2") +
        (baixa ? Num(Dia(ATitulo.DataBaixa) - Dia(ATitulo.Vencimento()), 3, "Dias para baixa") : "000") + "09" +
        Zeros(10) + " ";

    const TREVuSacado& s = ATitulo.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    const std::string tipoAvalista = a.Pessoa == TREVuPessoa::pFisica ? "1" : a.Pessoa == TREVuPessoa::pJuridica ? "2" : "0";
    const std::string q = SegmentoInicio('Q', ATitulo) + (s.Pessoa == TREVuPessoa::pJuridica ? "2" : "1") +
                          CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do sacado") + CampoTexto(s.NomeSacado, 40) +
                          CampoTexto(s.Logradouro, 40) + CampoTexto(s.Bairro, 15) + CampoNumero(OnlyNumber(s.CEP), 8, "CEP") +
                          CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + tipoAvalista +
                          CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 15, "CNPJ/CPF do avalista") +
                          CampoTexto(a.NomeAvalista, 40) + "000" + Brancos(6) + "0000" + Brancos(18);

    const bool semDesconto2 = ATitulo.Emissao().TipoDesconto2 == TREVuTipoDesconto::tdNaoConcederDesconto ||
                              ATitulo.Emissao().TipoDesconto2 == TREVuTipoDesconto::tdCancelamentoDesconto;
    const int64_t multa = static_cast<int64_t>(std::llround(ATitulo.PercentualMulta * 100));
    const std::string r = SegmentoInicio('R', ATitulo) + TipoDescontoToString(ATitulo.Emissao().TipoDesconto2) +
                          (semDesconto2 ? Zeros(8) : Data8(ATitulo.Emissao().DataDesconto2)) +
                          CampoValor(ATitulo.Emissao().ValorDesconto2, 15, "Desconto 2") + "0" + Zeros(23) +
                          (ATitulo.CodigoMulta == TREVuCodigoMulta::cmValorFixo ? "1" : "2") +
                          (DataDefinida(ATitulo.DataMulta) ? Data8(ATitulo.DataMulta) : Zeros(8)) +
                          Num(multa, 15, "Multa") + Brancos(10) + mensagem(0) + mensagem(1) + Brancos(20) + Zeros(16) +
                          " " + Zeros(15) + Brancos(9);
    const std::string sSeg = SegmentoInicio('S', ATitulo) + "3" + mensagem(0) + mensagem(1) + mensagem(2) + mensagem(3) +
                             mensagem(4) + Brancos(22);
    return p + "\r\n" + q + "\r\n" + r + "\r\n" + sSeg;
}

std::string TREVuBancoBanestes::GerarRegistroTrailler240(TStringList& aRemessa) {
    // The batch holds every record of the list but the file header, and its own trailer.
    const int registros = RegistrosRemessa(aRemessa);
    const std::string lote = "02100015" + Brancos(9) + Num(registros, 6, "Registros do lote") +
                             Num(QuantidadeSimples, 6, "Títulos simples") +
                             CampoValor(TotalCobrancaSimples, 17, "Total simples") + Zeros(6) + Zeros(17) +
                             Num(QuantidadeCaucionada, 6, "Títulos caucionados") +
                             CampoValor(TotalCobrancaCaucionada, 17, "Total caucionado") +
                             Num(QuantidadeDesconto, 6, "Títulos descontados") +
                             CampoValor(TotalCobrancaDesconto, 17, "Total descontado") + Brancos(8) + Brancos(117);
    const std::string arquivo = "02199999" + Brancos(9) + "000001" + Num(registros + 2, 6, "Registros do arquivo") +
                                Zeros(6) + Brancos(205);
    return lote + "\r\n" + arquivo;
}

// --- CNAB 400 ------------------------------------------------------------------------------------

namespace {

std::string Conta400(const TREVuCedente& c) {
    return CampoNumero(OnlyNumber(Copy(Trim(c.Conta()), 2, 11) + Trim(c.ContaDigito)), 11, "Conta");
}

}  // namespace

void TREVuBancoBanestes::GerarRegistroHeader400(int, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    const std::string linha = "01REMESSA01" + CampoTexto("COBRANCA", 15) + Conta400(c) + Brancos(9) +
                              CampoTexto(c.Nome, 30) + "021" + "BANESTES" + Brancos(7) + Data6(Boleto().Agora()) +
                              Brancos(294) + "000001";
    aRemessa.Add(AnsiUpperCase(linha));
}

void TREVuBancoBanestes::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = ATitulo.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    if (Length(documento) > 14) throw EREVuBoleto("CNPJ/CPF não cabe em 14 posições: \"" + documento + "\"");
    const std::string inscricao = c.TipoInscricao == TREVuPessoa::pFisica     ? "01"
                                  : c.TipoInscricao == TREVuPessoa::pJuridica ? "02"
                                                                              : "99";
    const std::string nosso = Copy(ATitulo.NossoNumero(), 1, 8) + CalcularDigitoVerificador(ATitulo);
    std::string avalista = "0";
    if (!a.CNPJCPF.empty())
        avalista = a.Pessoa == TREVuPessoa::pFisica ? "1" : a.Pessoa == TREVuPessoa::pJuridica ? "2" : "9";
    const std::string carteira = Copy(std::to_string(StrToIntDef(Trim(ATitulo.Carteira()), 0)), 1, 1);
    const bool clienteEmite = c.ResponEmissao == TREVuResponEmissao::tbCliEmite ||
                              c.ResponEmissao == TREVuResponEmissao::tbBancoNaoReemite ||
                              c.ResponEmissao == TREVuResponEmissao::tbBancoPreEmite;
    std::string instrucoes;
    if (DataDefinida(ATitulo.DataProtesto()) && Dia(ATitulo.DataProtesto()) > Dia(ATitulo.Vencimento()))
        instrucoes = "P6" + Num(Dia(ATitulo.DataProtesto()) - Dia(ATitulo.Vencimento()), 2, "Dias de protesto");
    else
        instrucoes = CampoNumero(Trim(ATitulo.Instrucao1), 2, "Instrução 1") +
                     CampoNumero(Trim(ATitulo.Instrucao2), 2, "Instrução 2");
    const std::string pagador = s.Pessoa == TREVuPessoa::pFisica     ? "01"
                                : s.Pessoa == TREVuPessoa::pJuridica ? "02"
                                                                     : "99";
    const std::string mensagem = ATitulo.Mensagem.Count() > 0 ? ATitulo.Mensagem[0] : std::string();
    const int64_t multa = static_cast<int64_t>(std::llround(ATitulo.PercentualMulta * 100));
    const std::string linha =
        "1" + inscricao + PadRight(documento, 14, '0') + Conta400(c) + Brancos(9) + CampoTexto(ATitulo.SeuNumero, 25) +
        PadRight(nosso, 10, '0') + (ATitulo.PercentualMulta > 0 ? "1" : "0") + Num(multa, 9, "Multa") + Brancos(6) +
        "0000" + avalista + CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 14, "CNPJ/CPF do avalista") + carteira +
        TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo) + CampoTexto(ATitulo.NumeroDocumento, 10) +
        Data6(ATitulo.Vencimento()) + "000" + CampoValor(ATitulo.ValorDocumento(), 10, "Valor do documento") + "021" +
        (clienteEmite ? "00501" : "00000") + (clienteEmite ? "01" : "21") +
        (ATitulo.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data6(ATitulo.DataDocumento) + instrucoes +
        (ATitulo.CodigoMoraJuros == TREVuCodigoJuros::cjValorDia ? "0" : "1") + ValorJuros(ATitulo.ValorMoraJuros, 12) +
        (Dia(ATitulo.DataDesconto) < Dia(EncodeDate(2000, 1, 1)) ? "000000" : Data6(ATitulo.DataDesconto)) +
        CampoValor(ATitulo.ValorDesconto, 13, "Desconto") + CampoValor(ATitulo.ValorIOF, 13, "IOF") +
        CampoValor(ATitulo.ValorAbatimento, 13, "Abatimento") + pagador +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do sacado") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + s.Numero, 40) + CampoTexto(s.Bairro, 12) + CampoTexto(s.CEP, 8) +
        CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + CampoTexto(mensagem, 40) + "000" +
        Num(aRemessa.Count() + 1, 6, "Sequência do registro");
    aRemessa.Add(AnsiUpperCase(linha));
}

void TREVuBancoBanestes::GerarRegistroTrailler400(TStringList& aRemessa) {
    aRemessa.Add("9" + Brancos(393) + Num(aRemessa.Count() + 1, 6, "Sequência do registro"));
}

// --- Returns -------------------------------------------------------------------------------------

void TREVuBancoBanestes::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& c = Cedente();
    if (ARetorno.Count() == 0) throw Exception(boleto.NomeArqRetorno + " está vazio.");
    TREVuTitulo* titulo = nullptr;
    for (int i = 0; i < ARetorno.Count(); ++i) {
        const TRegistroRetorno linha(ARetorno, i);
        const std::string registro = Campo(linha, 8, 1);
        if (registro == "0") {
            if (NumeroDe(Campo(linha, 1, 3)) != 21)
                throw Exception(boleto.NomeArqRetorno + " não é um arquivo do " + m_nome);
            if (boleto.LeCedenteRetorno) {
                c.SetConta(std::to_string(NumeroDe(Campo(linha, 59, 12))));
                c.Nome = Campo(linha, 73, 30);
                const bool cpf = Campo(linha, 18, 1) == "1";
                c.TipoInscricao = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
                c.SetCNPJCPF(cpf ? Campo(linha, 22, 11) : Campo(linha, 19, 14));
            } else {
                if (NumeroDe(Campo(linha, 19, 14)) != StrToInt64Def(LetrasEDigitosMaiusculos(c.CNPJCPF()), -1))
                    throw Exception("CNPJ\\CPF do arquivo inválido.");
                if (NumeroDe(Campo(linha, 59, 12)) != StrToInt64Def(OnlyNumber(c.Conta()), -1))
                    throw Exception("Conta do arquivo inválida.");
            }
            const TDateTime data = linha.Data8(144, "data de geração do arquivo");
            boleto.DataArquivo = data.Value() != 0 ? data : Date();
            boleto.ListadeBoletos().Clear();
            titulo = nullptr;
        }
        if (registro == "1" && Campo(linha, 9, 1) != "T")
            throw Exception(boleto.NomeArqRetorno + " não é um arquivo de retorno.");
        if (registro == "3" && Campo(linha, 14, 1) == "T") {
            TREVuTitulo& t = boleto.CriarTituloNaLista();
            titulo = &t;
            t.OcorrenciaOriginal().Tipo =
                CodOcorrenciaToTipo(static_cast<int>(linha.Numero(16, 2, "código de movimento")));
            t.SetNossoNumeroRetorno(Campo(linha, 38, 8));
            t.SetCarteira(Campo(linha, 58, 1));
            t.NumeroDocumento = Campo(linha, 59, 15);
            const TDateTime venc = linha.Data8(74, "vencimento");
            t.SetVencimento(venc.Value() != 0 ? venc : boleto.DataArquivo);
            t.SetValorDocumento(linha.Valor(82, 15, "valor do título"));
            t.SeuNumero = Campo(linha, 106, 25);
            const std::string tipo = Campo(linha, 133, 1);
            t.Sacado().Pessoa = tipo == "1" ? TREVuPessoa::pFisica : tipo == "2" ? TREVuPessoa::pJuridica : TREVuPessoa::pOutras;
            t.Sacado().CNPJCPF = t.Sacado().Pessoa == TREVuPessoa::pFisica     ? Campo(linha, 138, 11)
                               : t.Sacado().Pessoa == TREVuPessoa::pJuridica ? Campo(linha, 135, 14)
                                                                           : Trim(Campo(linha, 134, 15));
            t.Sacado().NomeSacado = Campo(linha, 149, 40);
            t.ValorDespesaCobranca = linha.Valor(199, 15, "tarifa");
            for (int p = 214; p <= 220; p += 2) {
                const std::string codigo = Campo(linha, p, 2);
                if (Trim(codigo).empty()) continue;
                t.MotivoRejeicaoComando.Add(codigo);
                t.DescricaoMotivoRejeicaoComando.Add(boleto.Banco().BancoClass().CodMotivoRejeicaoToDescricao(
                    t.OcorrenciaOriginal().Tipo, static_cast<int>(NumeroDe(codigo))));
            }
            t.EspecieDoc = EspecieRetorno240(static_cast<int>(NumeroDe(Campo(linha, 222, 2))));
        }
        if (registro == "3" && Campo(linha, 14, 1) == "U") {
            if (!titulo) linha.Recusar("segmento U sem o seu segmento T");
            LerValoresSegmentoU(linha, *titulo);
            const TDateTime data = linha.Data8(138, "data da ocorrência");
            titulo->DataOcorrencia = data.Value() != 0 ? data : boleto.DataArquivo;
        }
    }
}

void TREVuBancoBanestes::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& c = Cedente();
    if (ARetorno.Count() == 0) throw Exception(boleto.NomeArqRetorno + " está vazio.");
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(Campo(header, 77, 3));
    const std::string conta = Trim(Campo(header, 27, 11));
    const std::string nome = Trim(Campo(header, 47, 30));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    const std::string segunda = ARetorno.Count() > 1 ? ARetorno[1] : std::string();
    const bool cpf = NumeroDe(Campo(segunda, 2, 2)) == 1;
    const std::string documento = cpf ? Campo(segunda, 7, 11) : Campo(segunda, 4, 14);
    if (!boleto.LeCedenteRetorno) {
        if (documento != LetrasEDigitosMaiusculos(c.CNPJCPF())) throw Exception("CNPJ\\CPF do arquivo inválido");
        if (conta != RightStr(c.Conta(), Length(conta))) throw Exception("Agencia\\Conta do arquivo inválido");
    }
    c.TipoInscricao = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    c.Nome = nome;
    c.SetCNPJCPF(documento);
    c.SetConta(conta);
    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& linha, TREVuTitulo& t) {
        t.SeuNumero = Campo(linha, 38, 25);
        t.SetNossoNumeroRetorno(Campo(linha, 63, 8));
        t.CodigoLiquidacao = Campo(linha, 83, 2);
        t.SetCarteira(Campo(linha, 108, 1));
        t.OcorrenciaOriginal().Tipo =
            CodOcorrenciaToTipo(static_cast<int>(linha.Numero(109, 2, "código de ocorrência")));
        t.DataOcorrencia = linha.Data6(111, "data da ocorrência");
        if (t.DataOcorrencia.Value() != 0) {
            t.DataCredito = t.DataOcorrencia;
            t.DataBaixa = t.DataOcorrencia;
        }
        t.NumeroDocumento = Campo(linha, 117, 10);
        t.SetVencimento(linha.Data6(147, "vencimento"));
        t.SetValorDocumento(linha.Valor(156, 10, "valor do título"));
        t.EspecieDoc = EspecieRetorno400(Campo(linha, 174, 2));
        t.ValorDespesaCobranca = linha.Valor(176, 13, "tarifa");
        t.ValorPago = LerValoresRetorno400(linha, t);
        t.ValorRecebido = t.ValorPago - t.ValorDespesaCobranca;
        for (int p = 319; p <= 327; p += 2) {
            std::string codigo = Campo(linha, p, 2);
            if (codigo == "  ") codigo = "00";
            t.MotivoRejeicaoComando.Add(codigo);
            if (codigo != "00")
                t.DescricaoMotivoRejeicaoComando.Add(boleto.Banco().BancoClass().CodMotivoRejeicaoToDescricao(
                    t.OcorrenciaOriginal().Tipo, static_cast<int>(NumeroDe(codigo))));
        }
    });
}

// Banco Votorantim: identity, the nosso-número digit, barcode and printed fields, the code tables,
// the CNAB 400 remittance and return, and the refused CNAB 240 operations.

#include "payments/boleto/bancos/REVuBancoVotorantim.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoVotorantim, cobBancoVotorantim);

namespace {

using campos::Brancos;
using campos::Data6;
using campos::DataDefinida;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using motivos240::TextoDe;
using motivos240::TTexto;
using Oc = TREVuTipoOcorrencia;

const char kSemCNAB240[] = "CNAB 240 não implementado.";

// 18 and 24 read as one type, which is written back as 24; 18 is also the code of another type,
// which no return gives.
const TOcorrenciaRetorno kOcorrenciasVotorantim[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, Oc::toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
    {6, Oc::toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {7, Oc::toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
    {8, Oc::toRetornoLiquidadoEmCartorio, "08-LIQUIDAÇÃO EM CARTÓRIO"},
    {9, Oc::toRetornoBaixaAutomatica, "09-BAIXA SIMPLES"},
    {12, Oc::toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {14, Oc::toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {16, Oc::toRetornoInstrucaoRejeitada, "16-INSTRUÇÕES REJEITADAS"},
    {24, Oc::toRetornoConfAlteracaoDiasBaixaAutomatica, "24-CONFIRMAÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
    {18, Oc::toRetornoConfAlteracaoDiasBaixaAutomatica,
     "18-CONFIRMAÇÃO DA INSTRUÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
    {18, Oc::toRetornoConfInstrucaoAlteracaoDiasBaixaAutomatica,
     "18-CONFIRMAÇÃO DA INSTRUÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
    {19, Oc::toRetornoConfInstrucaoProtesto, "19-CONFIRMAÇÃO DA INSTRUÇÃO DE PROTESTO"},
    {20, Oc::toRetornoConfInstrucaoSustacaoProtesto, "20-CONFIRMAÇÃO DA INSTRUÇÃO DE SUSTAÇÃO DE PROTESTO"},
    {21, Oc::toRetornoConfInstrucaoNaoProtestar, "21-CONFIRMAÇÃO DA INSTRUÇÃO DE NÃO PROTESTAR"},
    {22, Oc::toRetornoConfInstrucaoNaoBaixarAutomaticamente,
     "22-CONFIRMAÇÃO DA INSTRUÇÃO DE NÃO BAIXAR AUTOMATICAMENTE"},
    {23, Oc::toRetornoEncaminhadoACartorio, "23-PROTESTO ENVIADO A CARTÓRIO"},
    {25, Oc::toRetornoConfirmacaoCancelamentoBaixaAutomatica, "25-CONFIRMAÇÃO DE CANCELAMENTO DE BAIXA AUTOMATICA"},
    {26, Oc::toRetornoConfirmacaoAlteracaoValorNominal, "26-CONFIRMAÇÃO DE ALTERAÇÃO DO VALOR NOMINAL"},
    {27, Oc::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual,
     "27-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MINIMO"},
    {28, Oc::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual,
     "28-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MAXIMO"},
    {29, Oc::toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo,
     "29-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MÍNIMO E MAXIMO"},
    {32, Oc::toRetornoBaixaPorProtesto, "32-BAIXA POR TER SIDO PROTESTADO"},
    {33, Oc::toRetornoConfirmacaoProtesto, "33-CONFIRMAÇÃO DE PROTESTO"},
    {34, Oc::toRetornoConfirmacaoSustacao, "34-CONFIRMAÇÃO DE SUSTAÇÃO"},
    {35, Oc::toRetornoProtestoSustadoJudicialmente, "35-PROTESTO SUSTADO JUDICIALMENTE"},
    {47, Oc::toRetornoTransferenciaCarteira, "47-TRANSFERÊNCIA DE CARTEIRA"},
    {48, Oc::toRetornoAlteracaoPercentualMinimoMaximo, "48-ALTERAÇÃO DE PERCENTUAL MÍNIMO/ MÁXIMO"},
    {49, Oc::toRetornoAlteracaoPercentualMinimo, "49-ALTERAÇÃO DE PERCENTUAL MÍNIMO"},
    {50, Oc::toRetornoAlteracaoPercentualMaximo, "50-ALTERAÇÃO DE PERCENTUAL MÁXIMO"},
    {51, Oc::toRetornoAlteracaoQuantidadeParcela, "51-ALTERAÇÃO DA QUANTIDADE DE PARCELAS"},
};

const TTexto kInstrucaoRejeitada[] = {
    {36, "036-ABATIMENTO: VALOR DE ABATIMENTO INVÁLIDO"},
    {37, "037-ALTERAÇÃO DE VALOR: VALOR NOMINAL INVÁLIDO"},
    {38, "038-PRORROGAÇÃO: DATA DE PRORROGAÇÃO INVÁLIDA"},
    {39, "039-ALTERAÇÃO DE VENCIMENTO: DATA DE VENCIMENTO MENOR QUE A DATA ATUAL OU INVÁLIDA"},
    {40, "040-ALTERAÇÃO DE VALOR MINIMO: VALOR MINIMO INVÁLIDO"},
    {41, "041-ALTERAÇÃO DE VALOR MAXIMO: VALOR MAXIMO INVÁLIDO"},
    {42, "042-ALTERAÇÃO DE VALOR MINIMO E MAXIMO: VALOR MINIMO E/O MAXIMO INVÁLIDO(S)"},
    {43, "043-BAIXA: TITULO JÁ BAIXADO, LIQUIDADO, COM INSTRUÇÃO DE PROTESTO OU RECUSADA PELO BANCO"},
    {44, "044-ALTERAÇÃO DE BAIXA AUTOMATICA: NUMERO DE DIAS PARA BAIXA AUTOMÁTICA INVÁLIDO"},
    {45, "045-NÃO PROTESTAR: TITULO SEM INSTRUÇÃO DE PROTESTO OU BAIXADO/LIQUIDADO"},
    {46, "046-SUSTAR PROTESTO: SUSTAÇÃO DE PROTESTO NÃO PERMITIDA PARA O TITULO"},
    {47, "047-NÃO BAIXAR AUTOMATICAMENTE: TITULO SEM INSTRUÇÃO E BAIXA AUTOMÁTICA OU JÁ BAIXADO/LIQUIDADO"},
    {48, "048-RECUSADO CARTÓRIO: RECUSADO CARTÓRIO SEM CUSTAS"},
    {49, "049-RECUSADO CARTÓRIO: RECUSADO CARTÓRIO COM CUSTAS"},
    {51, "051-PROTESTO RECUSADO: PROTESTO RECUSADO PELO CARTÓRIO"},
    {52, "052-QUANTIDADE DE PARCELAS INVÁLIDA: QUANTIDADE DE PARCELAS INVÁLIDA"},
};

const TTexto kRegistroRecusado[] = {
    {1, "001-VALOR DO ABATIMENTO INVÁLIDO"},
    {2, "002-AGENCIA ENCARREGADA DA COBRANCA EM BRANCO OU INVÁLIDO"},
    {3, "003-BAIRRO DO SACADO EM BRANCO OU INVÁLIDO"},
    {4, "004-CARTEIRA INVÁLIDA"},
    {5, "005-CEP NÃO NUMÉRICO OU INVALIDO"},
    {6, "006-CIDADE DO SACADO EM BRANCO OU INVÁLIDO"},
    {7, "007-INAPTO CNPJ DO CEDENTE INAPTO"},
    {8, "008-CNPJ/CPF DO SACADO NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {9, "009-MENSAGEM DE COBRANÇA EM BRANCO OU INVÁLIDA PARA REGISTRO DO TIPO 7"},
    {10, "010-DATA DE EMISSÃO DE TITULO EM BRANCO OU INVÁLIDO"},
    {11, "011-DATA DE MORA EM BRANCO OU INVÁLIDO"},
    {12, "012-DATA DE MULTA INVALIDA/INFERIOR AO VENCIMENTO DO TÍTULO"},
    {13, "013-INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {14, "014-DATA LIMITE PARA CONCESSÃO DE DESCONTO INVÁLIDO"},
    {15, "015-SIGLA DO ESTADO INVÁLIDA"},
    {16, "016-CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {17, "017-IDENTIFICA A ESPECIE DO TITULO EM BRANCO OU INVÁLIDO"},
    {18, "018-IDENTIFICAÇÃO DO TIPO INSCRIÇÃO DO SACADO EM BRANCO OU INVÁLIDO"},
    {19, "019-INSTRUÇÃO DE COBRANCA INVÁLIDA"},
    {20, "020-JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {21, "021-LOGRADOURO NÃO INFORMADO OU DESLOCADO"},
    {22, "022-NOME DO SACADO NÃO INFORMADO OU DESLOCADO"},
    {23, "023-NOSSO NÚMERO JÁ REGISTRADO OU INVÁLIDO"},
    {24, "024-NUMERO DA INSCRIÇÃO DO SACADO EM BRANCO OU INVÁLIDO"},
    {25, "025-NUMERO DE INSCRIÇÃO DA EMPRESA EM BRANCO OU INVÁLIDO"},
    {26, "026-OCORRÊNCIA INVÁLIDA"},
    {27, "027-PRAZO PARA PROTESTO EM BRANCO OU INVÁLIDO"},
    {28, "028-NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {29, "029-SEU NUMERO EM BRANCO"},
    {30, "030-VALOR DE MULTA INVÁLIDO OU MAIOR QUE O PERMITIDO"},
    {31, "031-VALOR DE MORA POR DIA DE ATRASO EM BRANCO OU INVÁLIDO"},
    {32, "032-VALOR DO ABATIMENTO A SER CONCEDIDO INVÁLIDO"},
    {33, "033-VALOR DE DESCONTO A SER CONCEDIDO INVÁLIDO"},
    {34, "034-VALOR DO ABATIMENTO A SER CONCEDIDO INVÁLIDO"},
    {35, "035-VALOR NOMINAL DO TITULO EM BRANCO OU INVÁLIDO"},
    {36, "036-VALOR DE ABATIMENTO INVÁLIDO"},
    {37, "037-VALOR NOMINAL INVÁLIDO"},
    {38, "038-DATA DE PRORROGAÇÃO INVÁLIDA"},
    {39, "039-DATA DE VENCIMENTO MENOR QUE A DATA ATUAL OU INVÁLIDA"},
    {40, "040-VALOR MINIMO INVÁLIDO"},
    {41, "041-VALOR MAXIMO INVÁLIDO"},
    {42, "042-VALOR MINIMO E/O MAXIMO INVÁLIDO(S)"},
    {43, "043-TITULO JÁ BAIXADO, LIQUIDADO, COM INSTRUÇÃO DE PROTESTO OU RECUSADA PELO BANCO"},
    {44, "044-NUMERO DE DIAS PARA BAIXA AUTOMÁTICA INVÁLIDO"},
    {45, "045-TITULO SEM INSTRUÇÃO DE PROTESTO OU BAIXADO/LIQUIDADO"},
    {46, "046-SUSTAÇÃO DE PROTESTO NÃO PERMITIDA PARA O TITULO"},
    {47, "047-TITULO SEM INSTRUÇÃO E BAIXA AUTOMÁTICA OU JÁ BAIXADO/LIQUIDADO"},
    {48, "048-RECUSADO CARTÓRIO SEM CUSTAS"},
    {49, "049-RECUSADO CARTÓRIO COM CUSTAS"},
    {50, "050-CONVÊNIO SEM CÓDIGO DO BOLETO PERSONALIZADO CADASTRADO OU CÓDIGO INFORMADO DIFERENTE DO CADASTRADO"},
    {51, "051-PROTESTO RECUSADO PELO CARTÓRIO"},
    {52, "052-QUANTIDADE DE PARCELAS INVÁLIDA"},
    {53, "053-ARQUIVO EXCEDEU A QUANTIDADE DE LINHAS PERMITIDAS"},
    {54, "054-CONVENIO NÃO PERMITE MENSAGEM PERSONALIZADA"},
};

std::string Movimento(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaProrrogarVencimento: return "06";
    case Oc::toRemessaAlteracaoValorNominal: return "07";
    case Oc::toRemessaAlterarVencimento: return "08";
    case Oc::toRemessaNaoBaixarAutomaticamente: return "09";
    case Oc::toRemessaNaoProtestar: return "10";
    case Oc::toRemessaAlterarNumeroDiasProtesto: return "11";
    case Oc::toRemessaAlteracaoPercentualParaMinimo: return "12";
    case Oc::toRemessaAlteracaoPercentualParaMaximo: return "13";
    case Oc::toRemessaAlteracaoPercentualParaMinimoMaximo: return "14";
    case Oc::toRemessaAlteracaoQuantidadeParcela: return "15";
    case Oc::toRemessaSustarProtesto: return "18";
    case Oc::toRemessaProtestarUrgente: return "36";
    case Oc::toRemessaRegistrarDireta: return "48";
    default: return "01";
    }
}

// The species code of the trimmed species, compared letter for letter; any other is "01".
std::string EspecieVotorantim(const std::string& especie) {
    const std::string e = Trim(especie);
    if (e == "DS") return "08";
    if (e == "CC") return "31";
    return "01";
}

// The last `n` characters of a number as held, zero-filled to `n`.
std::string Ultimos(const std::string& numero, int n, std::string_view campo) {
    return CampoNumero(RightStr(numero, n), n, campo);
}

}  // namespace

TREVuBancoVotorantim::TREVuBancoVotorantim(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 6;
    m_nome = "Banco Votorantim";
    m_numero = 655;
    m_tamanhoAgencia = 5;
    m_tamanhoConta = 10;
    m_tamanhoCarteira = 3;
    m_tamanhoMaximoNossoNum = 10;
    m_layoutVersaoArquivo = 87;
    m_layoutVersaoLote = 45;
}

std::string TREVuBancoVotorantim::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    const int resto = RestoModulo11(ATitulo.NossoNumero(), 2, 9);
    return resto == 0 ? "1" : resto == 1 ? "0" : std::to_string(11 - resto);
}

std::string TREVuBancoVotorantim::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    return MontarCodigoBarrasCampoLivre(ATitulo, CampoNumero(Cedente().Convenio, 10, "Convênio") + "500" + "0" +
                                                     Ultimos(ATitulo.NossoNumero(), 9, "Nosso Número") + "00");
}

std::string TREVuBancoVotorantim::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return Ultimos(ATitulo.NossoNumero(), 9, "Nosso Número");
}

std::string TREVuBancoVotorantim::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return Ultimos(c.Agencia(), 5, "Agência") + " / " +
           CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(c.Conta()), 0)), 8, "Conta") +
           CampoNumero(c.ContaDigito, 1, "Dígito da conta");
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoVotorantim::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasVotorantim, CodOcorrencia);
}

std::string TREVuBancoVotorantim::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasVotorantim, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoVotorantim::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasVotorantim, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return o ? o->descricao : std::string();
}

std::string TREVuBancoVotorantim::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const char* texto = nullptr;
    if (TipoOcorrencia == Oc::toRetornoInstrucaoRejeitada) texto = TextoDe(kInstrucaoRejeitada, CodMotivo);
    else if (TipoOcorrencia == Oc::toRetornoRegistroRecusado) texto = TextoDe(kRegistroRecusado, CodMotivo);
    else return {};
    return texto ? texto : PadLeft(IntToStr(CodMotivo), 3, '0') + " - Outros Motivos";
}

TREVuTipoOcorrencia TREVuBancoVotorantim::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return Oc::toRemessaBaixar;
    case 4: return Oc::toRemessaConcederAbatimento;
    case 6:
    case 8: return Oc::toRemessaAlterarVencimento;
    case 7: return Oc::toRemessaAlterarExclusivoCliente;
    case 9:
    case 18: return Oc::toRemessaCancelarInstrucaoProtestoBaixa;
    case 10: return Oc::toRemessaNaoProtestar;
    case 11: return Oc::toRemessaAlterarNumeroDiasBaixa;
    case 12: return Oc::toRemessaAlterarValorMinimo;
    case 13: return Oc::toRemessaAlterarValorMaximo;
    case 14: return Oc::toRemessaAlterarValorMinimoMaximo;
    case 15: return Oc::toRemessaAlteracaoQuantidadeParcela;
    case 36: return Oc::toRemessaProtestarUrgente;
    case 48: return Oc::toRemessaRegistrarDireta;
    default: return Oc::toRemessaRegistrar;
    }
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoVotorantim::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    aRemessa.Add(UpperCase("01REMESSA01" + CampoTexto("COBRANCA", 15) + Brancos(20) + CampoTexto(Cedente().Nome, 30) +
                           "655" + CampoTexto("BANCO VOTORANTIM S/A", 20) + FormatDateTime("ddmmyy", Boleto().Agora()) +
                           Brancos(284) + "CL" + CampoNumero(IntToStr(NumeroRemessa), 3, "Número da remessa") +
                           "000001"));
}

void TREVuBancoVotorantim::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const std::string documento = TextoRemessa(t.NumeroDocumento);
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "03";
    aRemessa.Add(
        "1" + std::string(c.TipoInscricao == TREVuPessoa::pJuridica ? "02" : "01") +
        CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") + "00" +
        CampoNumero(c.Convenio, 10, "Convênio") + Brancos(8) + PadLeft(Copy(documento, 1, 25), 25, ' ') +
        CampoNumero(t.NossoNumero(), 10, "Nosso Número") + CampoNumero(t.Carteira(), 3, "Carteira") +
        Movimento(t.OcorrenciaOriginal().Tipo) + PadLeft(Copy(documento, 1, 10), 10, '0') + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") +
        CampoNumero(IntToStr(REVuBanco().Numero()), 3, "Número do banco") + Ultimos(c.Agencia(), 5, "Agência") +
        EspecieVotorantim(t.EspecieDoc) + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data6(t.DataDocumento) +
        CampoNumero(Trim(t.Instrucao1), 2, "Instrução 1") + CampoNumero(Trim(t.Instrucao2), 2, "Instrução 2") +
        Brancos(10) + CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") + Data6(t.DataDesconto) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(Trim(s.Logradouro) + " " + Trim(s.Numero), 37) + Brancos(3) + CampoTexto(s.Bairro, 12) +
        CampoTexto(OnlyNumber(s.CEP), 8) + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
        CampoTexto(s.SacadoAvalista.NomeAvalista, 40) + Data6(t.Vencimento()) +
        CampoNumero(IntToStr(t.DiasDeProtesto()), 2, "Dias de protesto") + "0" + Brancos(17) +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
}

std::vector<std::pair<int, int>> TREVuBancoVotorantim::CamposCaixaPreservada(const std::string& ARegistro) const {
    if (Length(ARegistro) != 400 || ARegistro[0] != '1') return {};
    return {{1, 400}};
}

// --- CNAB 240: none ------------------------------------------------------------------------------

std::string TREVuBancoVotorantim::GerarRegistroHeader240(int) { throw Exception(kSemCNAB240); }

std::string TREVuBancoVotorantim::GerarRegistroTransacao240(TREVuTitulo&) { throw Exception(kSemCNAB240); }

std::string TREVuBancoVotorantim::GerarRegistroTrailler240(TStringList&) { throw Exception(kSemCNAB240); }

void TREVuBancoVotorantim::LerRetorno240(TStringList&) { throw Exception(kSemCNAB240); }

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoVotorantim::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    boleto.DataArquivo = header.Data6(100, "data do arquivo");
    boleto.NumeroArquivo = static_cast<int>(header.Numero(395, 6, "número do arquivo"));
    const std::string codigo = Trim(header.Campo(27, 10));
    if (!boleto.LeCedenteRetorno && codigo != PadLeft(Trim(cedente.CodigoCedente), 10, '0'))
        throw Exception("Código do Cedente do arquivo inválido " + codigo);

    if (ARetorno.Count() > 1) {
        const TRegistroRetorno segunda(ARetorno, 1);
        const TREVuPessoa tipo = campos::NumeroDe(segunda.Campo(2, 2)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        if (boleto.LeCedenteRetorno) {
            // A document the beneficiary refuses stops the reading, as for the other banks.
            AssumirDocumento(cedente, tipo, segunda.Campo(4, 14));
            cedente.CodigoCedente = codigo;
            // The file carries none of these.
            cedente.Nome.clear();
            cedente.SetAgencia("");
            cedente.AgenciaDigito.clear();
            cedente.SetConta("");
            cedente.ContaDigito.clear();
        }
        cedente.TipoInscricao = tipo;
    }

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& d, TREVuTitulo& t) {
        t.SeuNumero = d.Campo(38, 25);
        t.SetCarteira(d.Campo(99, 2));
        t.SetNossoNumero(d.Campo(63, 10));
        const int ocorrencia = static_cast<int>(d.Numero(101, 2, "código da ocorrência"));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.DataOcorrencia = d.Data6(111, "data da ocorrência");
        if (ocorrencia == 3 || ocorrencia == 16)
            for (int inicio = 367; inicio <= 373; inicio += 2) {
                const int motivo = static_cast<int>(d.Numero(inicio, 2, "motivo da rejeição"));
                if (motivo == 0) continue;
                t.MotivoRejeicaoComando.Add(d.Campo(inicio, 2));
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, motivo));
            }
        t.NumeroDocumento = d.Campo(117, 10);
        if (d.Campo(147, 2) != "00") t.SetVencimento(d.Data6(147, "vencimento"));
        t.SetValorDocumento(d.Valor(153, 13, "valor do título"));
        switch (campos::NumeroDe(d.Campo(174, 2))) {
        case 1: t.EspecieDoc = "DM"; break;
        case 8: t.EspecieDoc = "DS"; break;
        case 31: t.EspecieDoc = "CC"; break;
        default: t.EspecieDoc = d.Campo(174, 2); break;
        }
        t.ValorDespesaCobranca = d.Valor(176, 13, "despesas de cobrança");
        t.ValorOutrasDespesas = d.Valor(189, 13, "outras despesas");
        t.ValorPago = LerValoresRetorno400(d, t);
        if (d.Campo(296, 2) != "00") {
            const TDateTime credito = d.Data6(296, "data do crédito");
            if (DataDefinida(credito)) t.DataCredito = credito;
        }
    });
}

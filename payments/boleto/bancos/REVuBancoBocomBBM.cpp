#include "payments/boleto/bancos/REVuBancoBocomBBM.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

REVU_REGISTRAR_BANCO(TREVuBancoBocomBBM, cobBancoBocomBBM);

namespace {

using campos::Brancos;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;

using T = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasBocomBBM[] = {
    {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
    {9, T::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, T::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {24, T::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {27, T::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, T::toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, T::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, T::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, T::toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
    {35, T::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
};

struct TRemessa {
    T tipo;
    const char* codigo;  // written for the type
    int volta;           // the code read back as the type; 0 when it is not read back
};

const TRemessa kRemessa[] = {
    {T::toRemessaBaixar, "02", 2},
    {T::toRemessaProtestoFinsFalimentares, "03", 3},
    {T::toRemessaConcederAbatimento, "04", 4},
    {T::toRemessaCancelarAbatimento, "05", 5},
    {T::toRemessaAlterarVencimento, "06", 6},
    {T::toRemessaAlterarControleParticipante, "07", 7},
    {T::toRemessaAlterarNumeroControle, "08", 8},
    {T::toRemessaProtestar, "09", 9},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "18", 18},
    {T::toRemessaCancelarInstrucaoProtesto, "19", 19},
    {T::toRemessaAlterarValorTitulo, "20", 0},
    {T::toRemessaTransfCessaoCreditoIDProd10, "01", 22},
    {T::toRemessaTransferenciaCarteira, "23", 23},
    {T::toRemessaDevTransferenciaCarteira, "24", 24},
    {T::toRemessaOutrasOcorrencias, "31", 31},
    {T::toRemessaAcertarRateioCredito, "01", 68},
    {T::toRemessaCancelarRateioCredito, "01", 69},
};

// The motive codes the bank lists under each occurrence type. Their texts are Bradesco's, the
// bank that collects these titles, but for the three below that Bradesco's table lacks.
struct TMotivos {
    T tipo;
    std::initializer_list<int> codigos;
};

const TMotivos kMotivos[] = {
    {T::toRetornoAlteracaoOutrosDadosRejeitada, {1,  4,  5,  8,  15, 16, 17, 18, 24, 26, 27, 28, 29, 30, 31, 32, 33,
                                                 34, 38, 39, 40, 42, 46, 48, 53, 54, 57, 58, 60, 79, 80, 85, 88, 91}},
    {T::toRetornoBaixadoInstAgencia, {0, 14, 15, 16, 20}},
    {T::toRetornoBaixadoViaArquivo, {0, 10}},
    {T::toRetornoBaixaRejeitada, {4, 7, 8, 10, 15, 40, 42, 60, 77, 85}},
    {T::toRetornoComandoRecusado, {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30, 31, 33,
                                   34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 85, 86, 94, 97, 98, 99}},
    {T::toRetornoDesagendamentoDebitoAutomatico, {81, 82, 83, 84}},
    {T::toRetornoEntradaRejeitaCEPIrregular, {48}},
    {T::toRetornoLiquidado, {0, 15, 42}},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, {0, 15}},
    {T::toRetornoLiquidadoEmCartorio, {0, 15}},
    {T::toRetornoOcorrenciasDoSacado, {78, 116}},
    {T::toRetornoRegistroConfirmado, {0,  1,  4,  15, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50,
                                      53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 76, 86, 89, 90}},
    {T::toRetornoRegistroRecusado, {2,  3,  4,  5,  7,  8,  9,  10, 13, 16, 18, 20, 21, 22, 24, 28, 38,
                                    44, 45, 46, 47, 48, 50, 63, 65, 66, 68, 69, 70, 71, 72, 73, 74, 75}},
};

bool Listado(T tipo, int codigo) {
    if (tipo == T::toRetornoDebitoTarifas) return (codigo >= 2 && codigo <= 107) && codigo != 7 && (codigo < 9 || codigo > 11);
    for (const auto& m : kMotivos)
        if (m.tipo == tipo) return std::find(m.codigos.begin(), m.codigos.end(), codigo) != m.codigos.end();
    return false;
}

}  // namespace

TREVuBancoBocomBBM::TREVuBancoBocomBBM(TREVuBanco& owner) : TREVuBancoBradesco(owner) {
    m_numeroCorrespondente = 107;
    m_numero = 237;
    m_densidadeGravacao = "01600000";
    OrientacoesBanco().Clear();
    OrientacoesBanco().Add("Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto.");
}

// --- Codes -----------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoBocomBBM::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasBocomBBM, CodOcorrencia);
}

std::string TREVuBancoBocomBBM::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    return CodigoDaOcorrencia(kOcorrenciasBocomBBM, TipoOcorrencia);
}

std::string TREVuBancoBocomBBM::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    return DescricaoDaOcorrencia(kOcorrenciasBocomBBM, TipoOcorrencia);
}

std::string TREVuBancoBocomBBM::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                             const std::string& CodMotivo) {
    const std::string texto = Trim(CodMotivo);
    const int codigo = SoDigitos(texto) ? StrToIntDef(texto, 999) : 999;
    if (!Listado(TipoOcorrencia, codigo)) return OutrosMotivos(CodMotivo);
    if (TipoOcorrencia == T::toRetornoComandoRecusado) {
        switch (codigo) {
        case 97: return "97-Instrução não permitida para título negativado";
        case 98: return "98-Inclusão bloqueada por determinação judicial";
        case 99: return "99-Telefone do beneficiário não informado ou inconsistente";
        default: break;
        }
    }
    return TREVuBancoBradesco::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo);
}

TREVuTipoOcorrencia TREVuBancoBocomBBM::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    for (const auto& r : kRemessa)
        if (r.volta != 0 && r.volta == CodOcorrencia) return r.tipo;
    return T::toRemessaRegistrar;
}

std::string TREVuBancoBocomBBM::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    for (const auto& r : kRemessa)
        if (r.tipo == TipoOcorrencia) return r.codigo;
    return "01";
}

// --- CNAB 400 --------------------------------------------------------------------------------------

void TREVuBancoBocomBBM::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    TREVuBoleto& boleto = Boleto();
    std::string empresa = Cedente().Nome;
    if (boleto.ListadeBoletos().Count() > 0) {
        const std::string& cedido = boleto.ListadeBoletos().Objects(0).Sacado().SacadoAvalista.NomeAvalista;
        if (!cedido.empty()) empresa = cedido;
    }
    const TDateTime data = campos::DataDefinida(boleto.DataArquivo) ? boleto.DataArquivo : boleto.Agora();
    aRemessa.Add(MontarHeader400(NumeroRemessa, empresa, CampoNumero(IntToStr(m_numero), 3, "Número do banco"), m_nome,
                                 data));
}

std::string TREVuBancoBocomBBM::MontarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& cedente = Cedente();
    const TREVuSacado& sacado = ATitulo.Sacado();
    const TREVuSacadoAvalista& avalista = sacado.SacadoAvalista;
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(ATitulo, nossoNumero, digito);
    const std::string controle = ATitulo.SeuNumero.empty() ? ATitulo.NumeroDocumento : ATitulo.SeuNumero;
    const std::string documento = ATitulo.NumeroDocumento.empty() ? ATitulo.SeuNumero : ATitulo.NumeroDocumento;
    const std::string multa =
        CampoNumero(std::to_string(std::llrint(CalcularPercentualMulta(ATitulo) * 100)), 4, "Percentual de multa");

    return "1" + Zeros(19) + "0" + CampoNumero(IntToStr(StrToIntDef(Trim(ATitulo.Carteira()), 0)), 3, "Carteira") +
           CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(cedente.Agencia()), 0)), 5, "Agência") +
           CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(cedente.Conta()), 0)), 7, "Conta") +
           CampoDigito(Trim(cedente.ContaDigito), "Dígito da conta") + CampoTexto(controle, 25) + "237" +
           DefineCodigoMulta(ATitulo) + multa + CampoNumero(nossoNumero, 11, "Nosso número") +
           CampoDigito(digito, "Dígito do nosso número") +
           CampoValor(ATitulo.Emissao().ValorDescontoAntDia, 10, "Desconto por dia") + DefineCarteiraEnvio(ATitulo) +
           "N" + Brancos(14) +
           CampoNumero(TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo), 2, "Código de instrução") +
           CampoTexto(documento, 10) + FormatDateTime("ddmmyy", ATitulo.Vencimento()) +
           CampoValor(ATitulo.ValorDocumento(), 13, "Valor do documento") + Zeros(8) +
           CampoTexto(DefineEspecieDoc(ATitulo), 2) + "N" + FormatDateTime("ddmmyy", ATitulo.DataDocumento) +
           DefineInstrucaoProtestoCNAB400(ATitulo) +
           CampoNumero(std::to_string(std::llrint(ATitulo.ValorMoraJuros * 100)), 13, "Juros de mora") +
           campos::DataOuZeros(ATitulo.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
           CampoValor(ATitulo.ValorDesconto, 13, "Valor do desconto") +
           CampoValor(ATitulo.ValorIOF, 13, "Valor do IOF") +
           CampoValor(ATitulo.ValorAbatimento, 13, "Valor do abatimento") + DefineTipoSacado(ATitulo) +
           CampoNumero(LetrasEDigitosMaiusculos(sacado.CNPJCPF), 14, "CNPJ/CPF do pagador") +
           CampoTexto(sacado.NomeSacado, 40) +
           CampoTexto(sacado.Logradouro + " " + sacado.Numero + " " + sacado.Complemento + " " + sacado.Bairro, 40) +
           CampoTexto(sacado.Mensagem, 12) + CampoTexto(OnlyNumber(sacado.CEP), 8) +
           CampoNumero(LetrasEDigitosMaiusculos(avalista.CNPJCPF), 15, "CNPJ/CPF do avalista") + Brancos(2) +
           CampoTexto(avalista.NomeAvalista, 43) +
           CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro") + ChaveNFeAposRegistro(ATitulo);
}

std::string TREVuBancoBocomBBM::GerarRegistroHeader240(int) {
    throw Exception("Não permitido para o layout deste banco.");
}

void TREVuBancoBocomBBM::LerRetorno240(TStringList&) { throw Exception("Não permitido para o layout deste banco."); }

void TREVuBancoBocomBBM::LerRetorno400(TStringList& ARetorno) {
    const TRestaurarIdentidade restaurar(*this);
    m_nome = "BoComBBM";
    m_numero = m_numeroCorrespondente;
    TREVuBancoBradesco::LerRetorno400(ARetorno);
}

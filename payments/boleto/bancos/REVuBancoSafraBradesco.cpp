#include "payments/boleto/bancos/REVuBancoSafraBradesco.h"

#include "payments/boleto/bancos/REVuBancoBradesco.h"
#include "payments/boleto/bancos/REVuBancoSafra.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoSafraBradesco, cobSafraBradesco);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using T = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasSafraBradesco[] = {
    {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, T::toRetornoLiquidado, "06-Liquidacao Normal"},
    {7, T::toRetornoLiquidadoParcialmente, "07-Liquidacao Parcial"},
    {9, T::toRetornoBaixaAutomatica, "09-Baixado Automaticamente"},
    {10, T::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instrucoes"},
    {11, T::toRetornoTituloEmSer, "11-Titulos em Ser (Para Arquivo Mensal)"},
    {12, T::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, T::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidacao em Cartorio"},
    {16, T::toRetornoBaixadoFrancoPagamento, "16-Baixado por Entrega Franco de Pagamento"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmacao de Instrucao de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmacao de Instrucao de Sustacao de Protesto"},
    {23, T::toRetornoEncaminhadoACartorio, "23-Titulo Enviado a Cartorio"},
    {40, T::toRetornoBaixaPorProtesto, "40-Baixa de Titulo Protestado"},
    {41, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-Liquidacao de Titulo Baixado"},
    {42, T::toRetornoRetiradoDeCartorio, "42-Titulo Retirado do Cartorio"},
    {43, T::toRetornoDespesasProtesto, "43-Despesa de Cartorio"},
};

std::string Instrucao(T tipo) {
    switch (tipo) {
    case T::toRemessaBaixar: return "02";
    case T::toRemessaConcederAbatimento: return "04";
    case T::toRemessaCancelarAbatimento: return "05";
    case T::toRemessaAlterarVencimento: return "06";
    case T::toRemessaProtestar: return "09";
    case T::toRemessaDispensarJuros: return "11";
    case T::toRemessaAlterarSeuNumero: return "08";
    case T::toRemessaAlterarUsoEmpresa: return "07";
    case T::toRemessaNaoProtestar: return "10";
    case T::toRemessaCobrarJurosMora: return "16";
    case T::toRemessaAlterarValorTitulo: return "31";
    default: return "01";
    }
}

// The species' code, or the species itself in its two positions (one letter after a blank).
std::string EspecieSafraBradesco(const std::string& especie) {
    static const char* const kEspecies[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};
    const std::string sigla = UpperCase(Trim(especie));
    for (const auto& e : kEspecies)
        if (sigla == e[0]) return e[1];
    const std::string texto = TextoRemessa(especie);
    if (Length(texto) > 2) throw EREVuBoleto("Espécie do documento não cabe em 2 posições: \"" + texto + "\"");
    return PadLeft(texto, 2, ' ');
}

// "01" a person, "02" a company, "03" any other payer.
std::string TipoSacado(TREVuPessoa pessoa) {
    if (pessoa == TREVuPessoa::pFisica) return "01";
    if (pessoa == TREVuPessoa::pJuridica) return "02";
    return "03";
}

// `texto` filled with "0" on the right to `largura`. Throws EREVuBoleto naming `campo` when it is
// longer: the record would lose its width.
std::string ZerosADireita(const std::string& texto, int largura, std::string_view campo) {
    const std::string limpo = TextoRemessa(texto);
    if (Length(limpo) > largura)
        throw EREVuBoleto(std::string(campo) + " não cabe em " + std::to_string(largura) + " posições: \"" + limpo + "\"");
    return PadRight(limpo, largura, '0');
}

}  // namespace

TREVuBancoSafraBradesco::TREVuBancoSafraBradesco(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 2;
    m_nome = "Banco Safra";
    m_numero = 237;
    m_numeroCorrespondente = 422;
    m_tamanhoMaximoNossoNum = 9;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
    m_moduloMultiplicadorFinal = 7;
}

// --- Nosso número and barcode --------------------------------------------------------------------

std::string TREVuBancoSafraBradesco::MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.Carteira() + FormatDateTime("yy", ATitulo.DataDocumento) + ATitulo.NossoNumero();
}

std::string TREVuBancoSafraBradesco::DefineDigitoNossoNumero() { return DigitoModulo11(Modulo().ModuloFinal(), "P"); }

std::string TREVuBancoSafraBradesco::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return CampoLivreBradesco(PadLeft(LetrasEDigitosMaiusculos(c.Agencia()), 4, '0'), ATitulo.Carteira(),
                              FormatDateTime("yy", ATitulo.DataDocumento) + ATitulo.NossoNumero(), c.Conta());
}

std::string TREVuBancoSafraBradesco::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.Carteira() + "/" + FormatDateTime("yy", ATitulo.DataDocumento) + " " + ATitulo.NossoNumero() + "-" +
           CalcularDigitoVerificador(ATitulo);
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoSafraBradesco::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasSafraBradesco, CodOcorrencia);
}

std::string TREVuBancoSafraBradesco::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasSafraBradesco, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoSafraBradesco::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    return OcorrenciaDoCodigo(kOcorrenciasSafraBradesco, StrToInt(TipoOcorrenciaToCod(TipoOcorrencia)))->descricao;
}

std::string TREVuBancoSafraBradesco::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia, int CodMotivo) {
    return MotivoSafra(CodMotivo, true);
}

TREVuTipoOcorrencia TREVuBancoSafraBradesco::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return T::toRemessaBaixar;
    case 4: return T::toRemessaConcederAbatimento;
    case 5: return T::toRemessaCancelarAbatimento;
    case 6: return T::toRemessaAlterarVencimento;
    case 7: return T::toRemessaAlterarUsoEmpresa;
    case 8: return T::toRemessaAlterarSeuNumero;
    case 9: return T::toRemessaProtestar;
    case 10: return T::toRemessaNaoProtestar;
    case 11: return T::toRemessaDispensarJuros;
    default: return T::toRemessaRegistrar;
    }
}

// --- CNAB 400 ------------------------------------------------------------------------------------

void TREVuBancoSafraBradesco::GerarRegistroHeader400(int ANumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add("01REMESSA01COBRANCA" + Brancos(7) + CampoNumero(c.CodigoCedente, 14, "Código do cedente") +
                 Brancos(6) + CampoTexto(c.Nome, 30) + IntToStr(m_numeroCorrespondente) + "BANCO SAFRA" + Brancos(4) +
                 FormatDateTime("ddmmyy", Boleto().Agora()) + Brancos(291) +
                 CampoNumero(IntToStr(ANumeroRemessa), 3, "Número da remessa") + "000001");
    NumeroRemessa = ANumeroRemessa;
    ValorTotalRemessa400 = Currency();
    QuantidadeTitulos400 = 0;
}

void TREVuBancoSafraBradesco::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    std::string diasProtesto = "00";
    if (UpperCase(Trim(t.Instrucao2)) == "10" && DataDefinida(t.DataProtesto()) &&
        campos::DiasEntre(t.Vencimento(), t.DataProtesto()) > 0)
        diasProtesto = CampoNumero(IntToStr(campos::DiasEntre(t.Vencimento(), t.DataProtesto())), 2, "Dias de protesto");
    std::string carac;
    if (t.CaracTitulo == TREVuCaracTitulo::tcSimples) carac = "1";
    else if (t.CaracTitulo == TREVuCaracTitulo::tcVinculada) carac = "2";
    else throw EREVuBoleto("Característica do título (CaracTitulo) sem código no layout CNAB 400 do Banco Safra");
    const std::string tipoSacado = TipoSacado(s.Pessoa);

    aRemessa.Add(
        "1" + tipoSacado + CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        CampoNumero(c.CodigoCedente, 14, "Código do cedente") + Brancos(6) + Brancos(25) +
        CampoNumero(t.NossoNumero(), 9, "Nosso Número") + Brancos(30) + "0" + "00" + " " + diasProtesto + carac +
        Instrucao(t.OcorrenciaOriginal().Tipo) + CampoTexto(t.SeuNumero, 10) + DataOuZeros(t.Vencimento(), "ddmmyy") +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "237" +
        ZerosADireita(c.Agencia() + c.AgenciaDigito, 5, "Agência e dígito") +
        EspecieSafraBradesco(t.EspecieDoc) + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") +
        DataOuZeros(t.DataDocumento, "ddmmyy") + CampoNumero(Trim(t.Instrucao1), 2, "Instrução 1") +
        CampoNumero(Trim(t.Instrucao2), 2, "Instrução 2") + CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") +
        DataOuZeros(t.DataDesconto, "ddmmyy") + CampoValor(t.ValorDesconto, 13, "Valor do desconto") + Zeros(13) +
        DataOuZeros(t.DataMulta, "ddmmyy") + CampoDecimal(t.PercentualMulta, 4, "Multa") + "000" + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero, 40) + CampoTexto(s.Bairro, 10) + Brancos(2) +
        ZerosADireita(LetrasEDigitosMaiusculos(s.CEP), 8, "CEP do pagador") +
        CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + CampoTexto(s.SacadoAvalista.NomeAvalista, 30) + Brancos(7) +
        IntToStr(m_numeroCorrespondente) + CampoNumero(IntToStr(NumeroRemessa), 3, "Número da remessa") +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
    ValorTotalRemessa400 += t.ValorDocumento();
    ++QuantidadeTitulos400;
}

void TREVuBancoSafraBradesco::GerarRegistroTrailler400(TStringList& aRemessa) {
    aRemessa.Add(TrailerSafra400(QuantidadeTitulos400, ValorTotalRemessa400, NumeroRemessa, aRemessa.Count() + 1));
}

void TREVuBancoSafraBradesco::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    if (ARetorno.Count() == 0) throw EREVuBoleto(boleto.NomeArqRetorno + " não tem o registro de cabeçalho");
    const TRegistroRetorno header(ARetorno, 0);
    if (campos::NumeroDe(header.Campo(77, 3)) != m_numeroCorrespondente || !SoDigitos(header.Campo(77, 3)))
        throw EREVuBoleto(boleto.NomeArqRetorno + " não é um arquivo de retorno do " + m_nome);
    const std::string codigoEmpresa = Trim(header.Campo(27, 14));
    const std::string nome = Trim(header.Campo(47, 30));
    const std::string agencia = Trim(header.Campo(27, m_tamanhoAgencia));
    const std::string conta = Trim(header.Campo(32, m_tamanhoConta));
    const std::string contaDigito = Trim(header.Campo(40, 1));
    const int numeroArquivo = static_cast<int>(header.Numero(392, 3, "número do arquivo"));
    const TDateTime dataArquivo = header.Data6(95, "data do arquivo");

    ValidarDadosRetorno(agencia, conta, "", false);
    if (!boleto.LeCedenteRetorno && codigoEmpresa != PadLeft(cedente.CodigoCedente, 14, '0'))
        throw EREVuBoleto("Código da Empresa do arquivo inválido.");
    if (ARetorno.Count() > 1) {
        const std::string& primeiro = ARetorno[1];
        const bool cpf = campos::NumeroDe(campos::Campo(primeiro, 2, 2)) == 1;
        const TREVuPessoa tipo = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        if (boleto.LeCedenteRetorno) {
            // The document first: one the beneficiary refuses stops the read before anything changed.
            AssumirDocumento(cedente, tipo, cpf ? campos::Campo(primeiro, 7, 11) : campos::Campo(primeiro, 4, 14));
            cedente.CodigoCedente = codigoEmpresa;
            cedente.Nome = nome;
            cedente.SetAgencia(agencia);
            cedente.SetConta(conta);
            cedente.ContaDigito = contaDigito;
        }
        cedente.TipoInscricao = tipo;
    }
    boleto.NumeroArquivo = numeroArquivo;
    boleto.DataArquivo = dataArquivo;

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& r, TREVuTitulo& t) {
        t.SeuNumero = r.Campo(38, 25);
        t.NumeroDocumento = r.Campo(117, 10);
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(r.Numero(109, 2, "código da ocorrência")));
        const int motivo = static_cast<int>(r.Numero(105, 3, "motivo da rejeição"));
        if (motivo > 0) {
            t.MotivoRejeicaoComando.Add(r.Campo(105, 3));
            t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, motivo));
        }
        const TDateTime data = r.Data6(111, "data da ocorrência");
        if (DataDefinida(data)) t.DataOcorrencia = data;
        const TDateTime vencimento = r.Data6(147, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = r.Valor(176, 13, "despesas de cobrança");
        t.ValorOutrasDespesas = r.Valor(189, 13, "outras despesas");
        t.ValorRecebido = LerValoresRetorno400(r, t);
        t.SetCarteira(r.Campo(108, 1));
        t.SetNossoNumeroRetorno(r.Campo(63, 9));
        const TDateTime credito = r.Data6(296, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
    });
}

// Unicred ES files: the CNAB 240 headers and segments (the base's trailers), the CNAB 240 return
// through the base reader with this bank's positions, and the CNAB 400 header, detail and reader.

#include "payments/boleto/bancos/REVuBancoUnicredES.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Brancos;
using campos::Campo;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;

using campos::Data6;

}  // namespace

std::string TREVuBancoUnicredES::NomeCabecalho() const { return m_layoutVersaoLote == 944 ? "UNICRED" : m_nome; }

// --- CNAB 240 ------------------------------------------------------------------------------------

std::string TREVuBancoUnicredES::GerarRegistroHeader240(int NumeroRemessa) {
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
    TREVuCedente& c = Cedente();
    if (Length(c.ContaDigito) > 1 && Trim(c.DigitoVerificadorAgenciaConta).empty())
        c.DigitoVerificadorAgenciaConta = RightStr(c.ContaDigito, 1);
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    const TDateTime agora = Boleto().Agora();
    const std::string dia = FormatDateTime("ddmmyyyy", agora);
    const int versaoLote = m_layoutVersaoLote == 944 ? 44 : m_layoutVersaoLote;

    const std::string arquivo =
        banco + "0000" + "0" + Brancos(9) + DefineTipoInscricao() +
        CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") + Brancos(20) +
        CampoNumero(OnlyNumber(c.Agencia()), 5, "Agência") + DefineCampoDigitoAgencia() +
        CampoNumero(Trim(DefineCodBeneficiarioHeader()), 14, "Código do beneficiário") + CampoTexto(c.Nome, 30) +
        CampoTexto(NomeCabecalho(), 30) + Brancos(10) + "1" + dia + FormatDateTime("hhnnss", agora) +
        CampoNumero(IntToStr(NumeroRemessa), 6, "Número da remessa") +
        CampoNumero(IntToStr(m_layoutVersaoArquivo), 3, "Versão do layout do arquivo") +
        CampoNumero(m_densidadeGravacao, 5, "Densidade de gravação") + "000" + "REMESSA-PRODUCAO " + Brancos(49);
    const std::string lote =
        banco + "0001" + "1" + "R" + "01" + Brancos(2) +
        CampoNumero(IntToStr(versaoLote), 3, "Versão do layout do lote") + " " + DefineTipoInscricao() +
        CampoNumero(documento, 15, "CNPJ/CPF do beneficiário") + Brancos(20) + CampoNumero(c.Agencia(), 5, "Agência") +
        DefineCampoDigitoAgencia() + CampoNumero(c.Conta(), 13, "Conta") + DefineCampoDigitoConta() +
        CampoTexto(c.Nome, 30) + Brancos(80) + CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") + dia +
        Zeros(8) + "00" + Brancos(31);
    return arquivo + "\r\n" + lote;
}

std::string TREVuBancoUnicredES::ProtestoSegmentoP(TREVuTitulo& ATitulo) {
    const std::string codigo = DefineCodigoProtesto(ATitulo);
    std::string dias = "00";
    if (codigo == "1" || codigo == "2") {
        if (ATitulo.DiasDeProtesto() < 1) throw Exception("Informar a propriedade DiasDeProtesto !");
        dias = CampoNumero(IntToStr(ATitulo.DiasDeProtesto()), 2, "Dias de protesto");
    } else if (codigo == "4" || codigo == "5") {
        if (ATitulo.DiasDeNegativacao() < 1) throw Exception("Informar a propriedade DiasDeNegativacao !");
        dias = CampoNumero(IntToStr(ATitulo.DiasDeNegativacao()), 2, "Dias de negativação");
    }
    return codigo + dias;
}

std::string TREVuBancoUnicredES::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    TREVuTitulo& t = ATitulo;
    TSegmentoP p;
    p.carteira = PadLeft(Trim(t.Carteira()), 2, '0');
    // Santa Catarina's beneficiaries send the first ten characters of the document, right-aligned.
    p.documento = UpperCase(Trim(Cedente().UF)) == "SC" ? PadLeft(TextoRemessa(Copy(t.NumeroDocumento, 1, 10)), 15)
                                                         : CampoTexto(t.NumeroDocumento, 15);
    p.caucionada = DefineCaucionada(t);
    p.juros = DefineCodigoMoraJuros(t) != "5" && t.ValorMoraJuros > 0
                  ? CampoValor(Currency::FromDouble(t.ValorMoraJuros, TRoundingMode::HalfEven), 15, "Juros de mora")
                  : Zeros(15);
    p.protesto = ProtestoSegmentoP(t);
    return MontarSegmentos(t, p, ValorMulta(t, DefineCodigoMulta(t), 15));
}

void TREVuBancoUnicredES::LerRetorno240(TStringList& ARetorno) {
    const TRestaurarIdentidade restaurar(*this);
    m_tamanhoMaximoNossoNum = 19;
    TREVuBancoClass::LerRetorno240(ARetorno);
}

int TREVuBancoUnicredES::DefinePosicaoNossoNumeroRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 39 : 71;
}

std::string TREVuBancoUnicredES::DefineSeuNumeroRetorno(const std::string& ALinha) {
    if (Boleto().LayoutRemessa != TREVuLayoutRemessa::c240) return TREVuBancoUnicredRS::DefineSeuNumeroRetorno(ALinha);
    return Campo(ALinha, 59, 15);
}

std::string TREVuBancoUnicredES::DefineNumeroDocumentoRetorno(const std::string& ALinha) {
    if (Boleto().LayoutRemessa != TREVuLayoutRemessa::c240)
        return TREVuBancoUnicredRS::DefineNumeroDocumentoRetorno(ALinha);
    return Campo(ALinha, 59, 15);
}

std::string TREVuBancoUnicredES::DefinerCnpjCPFRetorno240(const std::string& ALinha) {
    return Campo(ALinha, 18, 1) == "1" ? Campo(ALinha, 22, 11) : Campo(ALinha, 19, 14);
}

void TREVuBancoUnicredES::DefineRejeicaoComplementoRetorno(const std::string& ALinha, TREVuTitulo& ATitulo) {
    const std::string complemento = Trim(Campo(ALinha, 214, 8));
    ATitulo.MotivoRejeicaoComando.Add(complemento);
    ATitulo.DescricaoMotivoRejeicaoComando.Add(CodComplementoMovimento(complemento));
}

void TREVuBancoUnicredES::DefineCanalLiquidacaoRetorno240(const std::string& ALinha, TREVuTitulo& ATitulo) {
    ATitulo.CodigoLiquidacao = Campo(ALinha, 108, 3);
    ATitulo.CodigoLiquidacaoDescricao = CodigoLiquidacaoDescricao(StrToIntDef(ATitulo.CodigoLiquidacao, 0));
    // The channel takes the positions of the other expenses, which this bank does not report.
    ATitulo.ValorOutrasDespesas = Currency();
}

// --- CNAB 400 ------------------------------------------------------------------------------------

void TREVuBancoUnicredES::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TRestaurarIdentidade restaurar(*this);
    m_nome = NomeCabecalho();
    TREVuBancoUnicredRS::GerarRegistroHeader400(NumeroRemessa, aRemessa);
}

void TREVuBancoUnicredES::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    if (t.MultaValorFixo) t.CodigoMulta = TREVuCodigoMulta::cmValorFixo;
    const bool multa = t.PercentualMulta > 0;
    const std::string codigoMulta = multa ? CodigoMultaToCod(t.CodigoMulta) : "3";
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal().Tipo);
    const bool protesto = DataDefinida(t.DataProtesto()) && t.DiasDeProtesto() >= 1;
    // The carteira first: its digits also enter the nosso-número digit.
    const std::string carteira = CarteiraCNAB400(t);
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(t, nossoNumero, digito);
    const std::string registro =
        "1" + NumeroCNAB400(c.Agencia(), 5, "Agência") + TextoRemessa(c.AgenciaDigito) +
        PadLeft(NumeroCNAB400(c.Conta(), 7, "Conta"), DefineTamanhoConta(), '0') + TextoRemessa(c.ContaDigito) + "0" +
        carteira + Zeros(13) + CampoTexto(t.SeuNumero, 25) + "136" + "00" +
        Brancos(25) + "0" + codigoMulta + (multa ? ValorMulta(t, codigoMulta, 10) : Zeros(10)) +
        CodigoMoraJurosToCod(t.CodigoMoraJuros, Currency::FromDouble(t.ValorMoraJuros, TRoundingMode::HalfEven)) +
        "N" + DefineCaucionada(t) + " " + movimento + CampoTexto(t.SeuNumero, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + Zeros(10) + CodigoDescontoToCod(t.CodigoDesconto) +
        Data6(t.DataDocumento) + "0" + (protesto ? DefineCodigoProtesto(t) : std::string("3")) +
        (protesto ? CampoNumero(IntToStr(t.DiasDeProtesto()), 2, "Dias de protesto") : std::string("00")) +
        CampoValor(Currency::FromDouble(t.ValorMoraJuros, TRoundingMode::HalfEven), 13, "Juros de mora") +
        DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(t.Emissao().ValorDescontoAntDia, 13, "Desconto por dia de antecipação") +
        CampoNumero(nossoNumero + digito, 11, "Nosso Número") + "00" +
        (movimento == "04" ? CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") : Zeros(13)) +
        PagadorCNAB400(t) + CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro");
    aRemessa.Add(registro);
}

void TREVuBancoUnicredES::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    const std::string codigoEmpresa = Trim(header.Campo(108, 14));
    const std::string nome = Trim(header.Campo(47, 30));
    boleto.NumeroArquivo = static_cast<int>(campos::NumeroDe(header.Campo(101, 7)));
    const TDateTime dataArquivo = header.Data6(95, "data do arquivo");
    if (DataDefinida(dataArquivo)) boleto.DataArquivo = dataArquivo;

    if (ARetorno.Count() > 1) {
        const TRegistroRetorno primeiro(ARetorno, 1);
        const std::string agencia = Trim(primeiro.Campo(18, m_tamanhoAgencia));
        const std::string agenciaDigito = primeiro.Campo(22, 1);
        const std::string conta = Trim(primeiro.Campo(23, 8));
        const std::string contaDigito = primeiro.Campo(31, 1);
        const bool cpf = campos::NumeroDe(primeiro.Campo(2, 2)) == 1;
        const std::string documento = cpf ? primeiro.Campo(7, 11) : primeiro.Campo(4, 14);
        ValidarDadosRetorno(agencia, conta);
        if (!boleto.LeCedenteRetorno && PadLeft(cedente.CodigoCedente, 14, '0') != codigoEmpresa)
            throw Exception("Código da Empresa do arquivo inválido");
        cedente.TipoInscricao = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        if (boleto.LeCedenteRetorno) {
            try {
                cedente.SetCNPJCPF(documento);
            } catch (const EREVuBoleto&) {
                // A document the beneficiary refuses leaves its own.
            }
            cedente.CodigoCedente = codigoEmpresa;
            cedente.Nome = nome;
            cedente.SetAgencia(agencia);
            cedente.AgenciaDigito = agenciaDigito;
            cedente.SetConta(conta);
            cedente.ContaDigito = contaDigito;
        }
    }

    boleto.ListadeBoletos().Clear();
    const TRestaurarIdentidade restaurar(*this);
    m_tamanhoMaximoNossoNum = 17;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        if (r.Campo(1, 1) != "1") continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SeuNumero = r.Campo(280, 26);
        t.NumeroDocumento = r.Campo(117, 10);
        const int origem = static_cast<int>(campos::NumeroDe(r.Campo(327, 2)));
        switch (origem) {
        case 0: case 1: case 6: case 7: case 9: case 13: case 14:
            t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(r.Numero(109, 2, "código de ocorrência")));
            break;
        default: t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipoRemessa(origem); break;
        }
        for (int inicio = 319; inicio <= 325; inicio += 2) {
            std::string motivo = r.Campo(inicio, 2);
            if (motivo == "  ") motivo = "00";
            t.MotivoRejeicaoComando.Add(motivo);
            if (motivo != "00") t.DescricaoMotivoRejeicaoComando.Add(CodComplementoMovimento(motivo));
        }
        const TDateTime ocorrencia = r.Data6(111, "data de ocorrência");
        if (DataDefinida(ocorrencia)) t.DataOcorrencia = ocorrencia;
        const TDateTime vencimento = r.Data6(147, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorAbatimento = r.Valor(228, 13, "valor do abatimento");
        t.ValorDesconto = r.Valor(241, 13, "valor do desconto");
        t.ValorMoraJuros = r.Valor(267, 13, "juros de mora").ToDouble();
        t.ValorRecebido = r.Valor(306, 13, "valor recebido");
        t.ValorPago = r.Valor(254, 13, "valor pago");
        t.SetNossoNumeroRetorno(r.Campo(46, boleto.LerNossoNumeroCompleto ? 17 : 16));
        t.ValorDespesaCobranca = r.Valor(182, 7, "tarifa");
        t.Liquidacao.Banco = StrToIntDef(r.Campo(166, 3), -1);
        t.Liquidacao.Agencia = r.Campo(169, 4);
        t.Liquidacao.Origem.clear();
        const TDateTime credito = r.Data6(176, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
    }
}

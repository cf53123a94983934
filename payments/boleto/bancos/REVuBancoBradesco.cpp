#include "payments/boleto/bancos/REVuBancoBradesco.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

REVU_REGISTRAR_BANCO(TREVuBancoBradesco, cobBradesco);

namespace {

using campos::DataDefinida;
using campos::Brancos;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;


// Only the letters a to z: accented letters of the records stay as they are.
std::string MaiusculasAZ(std::string texto) {
    for (char& c : texto)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texto;
}

std::string Primeiro(std::string_view texto, char vazio) {
    const std::string t = Trim(TextoRemessa(texto));
    return t.empty() ? std::string(1, vazio) : t.substr(0, 1);
}

std::string Juntar(std::initializer_list<std::string> partes) {
    std::string saida;
    for (const auto& p : partes) {
        if (!saida.empty()) saida += ' ';
        saida += p;
    }
    return saida;
}

}  // namespace

TREVuBancoBradesco::TREVuBancoBradesco(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_numero = 237;
    m_digito = 2;
    m_nome = "BRADESCO";
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
    m_layoutVersaoArquivo = 84;
    m_layoutVersaoLote = 42;
    m_densidadeGravacao = "06250";
    m_moduloMultiplicadorInicial = 0;
    m_moduloMultiplicadorFinal = 7;
    m_codParametroMovimento = "MX";
    m_codigosMoraAceitos = "123";
}

// --- Nosso número and barcode --------------------------------------------------------------------

std::string TREVuBancoBradesco::DefineDigitoNossoNumero() { return DigitoModulo11(Modulo().ModuloFinal(), "P"); }

std::string CampoLivreBradesco(const std::string& agencia, const std::string& carteira, const std::string& numero,
                               const std::string& conta) {
    return agencia + carteira + numero + PadLeft(RightStr(conta, 7), 7, '0') + "0";
}

std::string TREVuBancoBradesco::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& cedente = Cedente();
    const std::string agencia = PadLeft(OnlyNumber(cedente.Agencia()), m_tamanhoAgencia, '0').substr(0, 4);
    return CampoLivreBradesco(agencia, ATitulo.Carteira(), ATitulo.NossoNumero(), cedente.Conta());
}

void TREVuBancoBradesco::DefineNossoNumeroEDigito(TREVuTitulo& ATitulo, std::string& ANossoNumero,
                                                  std::string& ADigito) {
    ANossoNumero = "0";
    ADigito = "0";
    const std::string& nossoNumero = ATitulo.NossoNumero();
    if (Cedente().ResponEmissao == TREVuResponEmissao::tbBancoEmite) {
        if (!nossoNumero.empty() && nossoNumero != Zeros(REVuBanco().TamanhoMaximoNossoNum())) {
            ANossoNumero = nossoNumero;
            ADigito = CalcularDigitoVerificador(ATitulo);
        } else {
            ANossoNumero = Zeros(CalcularTamMaximoNossoNumero(ATitulo.Carteira(), nossoNumero, ""));
        }
        return;
    }
    ANossoNumero = nossoNumero;
    ADigito = nossoNumero.empty() ? "0" : CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoBradesco::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.Carteira() + "/" + ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

// --- CNAB 400 ------------------------------------------------------------------------------------

double TREVuBancoBradesco::CalcularJurosDia(const TREVuTitulo& ATitulo) {
    const double valor = ATitulo.ValorMoraJuros;
    const double documento = ATitulo.ValorDocumento().ToDouble();
    double juros = 0;
    switch (ATitulo.CodigoMoraJuros) {
    case TREVuCodigoJuros::cjValorDia: juros = valor; break;
    case TREVuCodigoJuros::cjTaxaMensal: juros = valor * documento / 100.0 / 30.0; break;
    case TREVuCodigoJuros::cjValorMensal: juros = valor / 30.0; break;
    case TREVuCodigoJuros::cjTaxaDiaria: juros = valor * documento / 100.0; break;
    default: juros = 0; break;
    }
    if (juros == 0 && valor > 0) juros = valor;
    return juros;
}

double TREVuBancoBradesco::CalcularPercentualMulta(const TREVuTitulo& ATitulo) {
    if (!ATitulo.MultaValorFixo) return ATitulo.PercentualMulta;
    const double documento = ATitulo.ValorDocumento().ToDouble();
    return documento > 0 ? ATitulo.PercentualMulta / documento * 100.0 : 0;
}

std::string TREVuBancoBradesco::MontarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& cedente = Cedente();
    const TREVuSacado& sacado = ATitulo.Sacado();
    const TREVuSacadoAvalista& avalista = sacado.SacadoAvalista;
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(ATitulo, nossoNumero, digito);

    std::string avalistaOuMensagem;
    if (!Trim(avalista.CNPJCPF).empty())
        avalistaOuMensagem = CampoNumero(LetrasEDigitosMaiusculos(avalista.CNPJCPF), 15, "CNPJ/CPF do avalista") +
                             Brancos(2) + CampoTexto(avalista.NomeAvalista, 43);
    else if (ATitulo.Mensagem.Count() > 0)
        avalistaOuMensagem = ATitulo.Mensagem[0];

    const std::string dataDesconto = campos::DataOuZeros(ATitulo.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1));
    const double multa = CalcularPercentualMulta(ATitulo);

    std::string linha =
        "1" + Zeros(19) + "0" + CampoNumero(IntToStr(StrToIntDef(Trim(ATitulo.Carteira()), 0)), 3, "Carteira") +
        CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(cedente.Agencia()), 0)), 5, "Agência") +
        CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(cedente.Conta()), 0)), 7, "Conta") +
        Primeiro(cedente.ContaDigito, '0') + CampoTexto(ATitulo.SeuNumero, 25) + "000" +
        (ATitulo.PercentualMulta > 0 ? "2" : "0") + CampoDecimal(multa, 4, "Percentual de multa") +
        CampoNumero(nossoNumero, 11, "Nosso número") + CampoDigito(digito, "Dígito do nosso número") +
        CampoValor(ATitulo.Emissao().ValorDescontoAntDia, 10, "Desconto por dia") + DefineCarteiraEnvio(ATitulo) + " " +
        Brancos(10) + " " + "2" + Brancos(2) +
        CampoNumero(TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo), 2, "Código de movimento") +
        CampoTexto(ATitulo.NumeroDocumento, 10) + FormatDateTime("ddmmyy", ATitulo.Vencimento()) +
        CampoValor(ATitulo.ValorDocumento(), 13, "Valor do documento") + Zeros(8) +
        CampoTexto(DefineEspecieDoc(ATitulo), 2) + "N" + FormatDateTime("ddmmyy", ATitulo.DataDocumento) +
        DefineInstrucaoProtestoCNAB400(ATitulo) + CampoDecimal(CalcularJurosDia(ATitulo), 13, "Juros por dia") +
        dataDesconto + CampoValor(ATitulo.ValorDesconto, 13, "Valor do desconto") +
        CampoValor(ATitulo.ValorIOF, 13, "Valor do IOF") + CampoValor(ATitulo.ValorAbatimento, 13, "Valor do abatimento") +
        DefineTipoSacado(ATitulo) + CampoNumero(LetrasEDigitosMaiusculos(sacado.CNPJCPF), 14, "CNPJ/CPF do sacado") +
        CampoTexto(sacado.NomeSacado, 40) +
        CampoTexto(Juntar({sacado.Logradouro, sacado.Numero, sacado.Complemento, sacado.Bairro}), 40) +
        CampoTexto(sacado.Mensagem, 12) + CampoTexto(OnlyNumber(sacado.CEP), 8) + CampoTexto(avalistaOuMensagem, 60) +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro");
    return linha + ChaveNFeAposRegistro(ATitulo);
}

std::vector<int> TREVuBancoBradesco::LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const {
    if (ALayout == TREVuLayoutRemessa::c240) return {240};
    return {400, 444};
}

std::string TREVuBancoBradesco::MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) {
    for (int i = 0; i < ATitulo.Mensagem.Count(); ++i)
        ATitulo.Mensagem[i] = AnsiUpperCase(RemoverAcentosRemessa(ATitulo.Mensagem[i]));
    if (ATitulo.Mensagem.Count() <= 1) return {};
    auto linha = [&](int k) {
        if (k >= ATitulo.Mensagem.Count()) return Brancos(80);
        return CampoTexto(ATitulo.Mensagem[k], 80);
    };
    auto data = [](TDateTime d) { return campos::DataOuZeros(d, "ddmmyy"); };
    const TREVuCedente& cedente = Cedente();
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(ATitulo, nossoNumero, digito);
    return "2" + linha(1) + linha(2) + linha(3) + linha(4) + data(ATitulo.Emissao().DataDesconto2) +
           CampoValor(ATitulo.Emissao().ValorDesconto2, 13, "Valor do desconto 2") +
           data(ATitulo.Emissao().DataDesconto3) +
           CampoValor(ATitulo.Emissao().ValorDesconto3, 13, "Valor do desconto 3") + Brancos(7) +
           CampoNumero(IntToStr(StrToIntDef(Trim(ATitulo.Carteira()), 0)), 3, "Carteira") +
           CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(cedente.Agencia()), 0)), 5, "Agência") +
           CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(cedente.Conta()), 0)), 7, "Conta") +
           TextoRemessa(cedente.ContaDigito) + CampoNumero(nossoNumero, 11, "Nosso número") +
           CampoDigito(digito, "Dígito do nosso número") +
           CampoNumero(IntToStr(ARegistro + 1), 6, "Sequência do registro");
}

void TREVuBancoBradesco::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    aRemessa.Add(MaiusculasAZ(MontarRegistroTransacao400(ATitulo, aRemessa)));
    const std::string mensagem = MontaInstrucoesCNAB400(ATitulo, aRemessa.Count());
    if (!mensagem.empty()) aRemessa.Add(MaiusculasAZ(mensagem));
    if (ATitulo.Sacado().SacadoAvalista.NomeAvalista.empty()) return;
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(ATitulo, nossoNumero, digito);
    aRemessa.Add(MontarRegistroAvalistaBradesco(ATitulo, Cedente(), nossoNumero, digito, aRemessa.Count() + 1));
}

std::string MontarRegistroAvalistaBradesco(TREVuTitulo& ATitulo, const TREVuCedente& cedente,
                                           const std::string& nossoNumero, const std::string& digito, int sequencia) {
    const TREVuSacadoAvalista& avalista = ATitulo.Sacado().SacadoAvalista;
    const std::string registro7 =
        "7" + CampoTexto(Trim(Juntar({avalista.Logradouro, avalista.Numero, avalista.Bairro})), 45) +
        PadRight(OnlyNumber(avalista.CEP), 8, '0') + CampoTexto(avalista.Cidade, 20) + CampoTexto(avalista.UF, 2) +
        Brancos(290) + CampoNumero(ATitulo.Carteira(), 3, "Carteira") +
        CampoNumero(OnlyNumber(cedente.Agencia()), 5, "Agência") + CampoNumero(cedente.Conta(), 7, "Conta") +
        Primeiro(cedente.ContaDigito, ' ') + CampoNumero(nossoNumero, 11, "Nosso número") +
        PadLeft(TextoRemessa(digito), 1, ' ') + CampoNumero(IntToStr(sequencia), 6, "Sequência do registro");
    return MaiusculasAZ(registro7);
}

void TREVuBancoBradesco::LerRetorno400(TStringList& ARetorno) {
    const TRestaurarIdentidade restaurar(*this);
    if (Boleto().LerNossoNumeroCompleto) ++m_tamanhoMaximoNossoNum;
    TREVuBancoClass::LerRetorno400(ARetorno);
}

void TREVuBancoBradesco::LerRetorno400Transacao4(TREVuTitulo& ATitulo, const std::string& ALinha) {
    TREVuBancoClass::LerRetorno400Transacao4(ATitulo, ALinha);
    const std::string local = Trim(Copy(ALinha, 29, 77));
    const std::string txId = Trim(Copy(ALinha, 106, 35));
    if (!local.empty() && !txId.empty()) ATitulo.QrCode().PIXQRCodeDinamico(local, txId, ATitulo);
}

// --- CNAB 240 ------------------------------------------------------------------------------------

std::string InicioSegmento240(TREVuBancoClass& layout, TREVuTitulo& ATitulo, char segmento, int sequencia) {
    return CampoNumero(IntToStr(layout.Numero()), 3, "Número do banco") + "0001" + "3" +
           CampoNumero(IntToStr(sequencia), 5, "Sequência do lote") + segmento + " " +
           CampoNumero(layout.TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo), 2, "Código de movimento");
}

std::string MontarSegmentoPBradesco(TREVuBancoClass& layout, TREVuTitulo& ATitulo, int sequencia) {
    const TREVuCedente& cedente = layout.REVuBanco().REVuBoleto().Cedente();
    const std::string caracTitulo = layout.DefineCaracTitulo(ATitulo);
    const std::string digito = layout.CalcularDigitoVerificador(ATitulo);
    const std::string tipoDiasProtesto = layout.DefineTipoDiasProtesto(ATitulo);
    const std::string aceite = layout.DefineAceite(ATitulo);
    const std::string especie = layout.DefineEspecieDoc(ATitulo);
    const std::string emissao = layout.DefineResponsEmissao();
    const std::string codigoMora = layout.DefineCodigoMoraJuros(ATitulo);
    const std::string dataMora = layout.DefineDataMoraJuros(ATitulo, "ddmmyyyy");
    const std::string codigoDesconto = layout.DefineCodigoDesconto(ATitulo);
    const std::string dataDesconto = layout.DefineDataDesconto(ATitulo, "ddmmyyyy");
    const TDateTime vencimento = ATitulo.Vencimento();
    const bool protesto = DataDefinida(ATitulo.DataProtesto()) && ATitulo.DiasDeProtesto() >= 1;
    const bool baixa = DataDefinida(ATitulo.DataBaixa) && ATitulo.DataBaixa.Value() > vencimento.Value();
    const long long diasBaixa = baixa ? campos::DiasEntre(vencimento, ATitulo.DataBaixa) : 0;

    return InicioSegmento240(layout, ATitulo, 'P', sequencia) +
        CampoNumero(OnlyNumber(cedente.Agencia()), 5, "Agência") + Primeiro(cedente.AgenciaDigito, '0') +
        CampoNumero(cedente.Conta(), 12, "Conta") + Primeiro(cedente.ContaDigito, '0') + " " +
        CampoNumero(ATitulo.Carteira(), 3, "Carteira") + "00000" + CampoNumero(ATitulo.NossoNumero(), 11, "Nosso número") +
        digito + caracTitulo + "1" + "1" + emissao + emissao + CampoTexto(ATitulo.NumeroDocumento, 15) +
        FormatDateTime("ddmmyyyy", vencimento) + CampoValor(ATitulo.ValorDocumento(), 15, "Valor do documento") +
        "00000" + "0" + CampoTexto(especie, 2) + aceite + FormatDateTime("ddmmyyyy", ATitulo.DataDocumento) +
        codigoMora + dataMora +
        (ATitulo.ValorMoraJuros > 0 ? CampoDecimal(ATitulo.ValorMoraJuros, 15, "Juros") : Zeros(15)) +
        codigoDesconto + dataDesconto +
        (ATitulo.ValorDesconto > Currency() ? CampoValor(ATitulo.ValorDesconto, 15, "Valor do desconto") : Zeros(15)) +
        CampoValor(ATitulo.ValorIOF, 15, "Valor do IOF") + CampoValor(ATitulo.ValorAbatimento, 15, "Valor do abatimento") +
        CampoTexto(ATitulo.SeuNumero.empty() ? ATitulo.NumeroDocumento : ATitulo.SeuNumero, 25) +
        (protesto ? tipoDiasProtesto : "3") +
        (protesto ? CampoNumero(IntToStr(ATitulo.DiasDeProtesto()), 2, "Dias de protesto") : "00") +
        (baixa ? "1" : "2") + (baixa ? CampoNumero(std::to_string(diasBaixa), 3, "Dias para baixa") : "000") + "09" +
        Zeros(10) + " ";
}

std::string DescontosAdicionais240(TREVuBancoClass& layout, TREVuTitulo& ATitulo) {
    const auto desconto = [&](TREVuTipoDesconto tipo, TDateTime data, Currency valor, const char* campo) {
        const bool com = tipo != TREVuTipoDesconto::tdNaoConcederDesconto;
        return layout.TipoDescontoToString(tipo) +
               (com && data.Value() > 0 ? FormatDateTime("ddmmyyyy", data) : Zeros(8)) +
               (com && valor > Currency() ? CampoValor(valor, 15, campo) : Zeros(15));
    };
    return desconto(ATitulo.Emissao().TipoDesconto2, ATitulo.Emissao().DataDesconto2, ATitulo.Emissao().ValorDesconto2,
                    "Desconto 2") +
           desconto(ATitulo.Emissao().TipoDesconto3, ATitulo.Emissao().DataDesconto3, ATitulo.Emissao().ValorDesconto3,
                    "Desconto 3");
}

std::string TREVuBancoBradesco::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuSacado& sacado = ATitulo.Sacado();
    const TREVuSacadoAvalista& avalista = sacado.SacadoAvalista;
    const std::string codigoMulta = DefineCodigoMulta(ATitulo);
    const std::string dataMulta = DefineDataMulta(ATitulo, "ddmmyyyy");
    auto inicio = [&](char segmento) { return InicioSegmento240(*this, ATitulo, segmento, ++QtdRegsLote); };

    const std::string p = MontarSegmentoPBradesco(*this, ATitulo, ++QtdRegsLote);
    const std::string q =
        inicio('Q') + (sacado.Pessoa == TREVuPessoa::pJuridica ? "2" : "1") +
        CampoNumero(LetrasEDigitosMaiusculos(sacado.CNPJCPF), 15, "CNPJ/CPF do sacado") +
        CampoTexto(sacado.NomeSacado, 40) +
        CampoTexto(Juntar({sacado.Logradouro, sacado.Numero, sacado.Complemento, sacado.Bairro}), 40) +
        CampoTexto(sacado.Bairro, 15) + CampoNumero(OnlyNumber(sacado.CEP), 8, "CEP do sacado") +
        CampoTexto(sacado.Cidade, 15) + CampoTexto(sacado.UF, 2) + "0" +
        PadRight(TextoRemessa(avalista.CNPJCPF), 15, '0') + CampoTexto(avalista.NomeAvalista, 40) + "000" +
        Brancos(20) + Brancos(8);

    std::string segmentos = p + "\r\n" + q;
    const auto nenhum = TREVuTipoDesconto::tdNaoConcederDesconto;
    if (ATitulo.Emissao().TipoDesconto2 != nenhum || ATitulo.Emissao().TipoDesconto3 != nenhum ||
        ATitulo.PercentualMulta > 0) {
        const std::string r =
            inicio('R') + DescontosAdicionais240(*this, ATitulo) + codigoMulta + dataMulta +
            (ATitulo.PercentualMulta > 0 ? CampoDecimal(ATitulo.PercentualMulta, 15, "Multa") : Zeros(15)) +
            Brancos(10) + Brancos(28) + Zeros(8) + Brancos(4) + Brancos(40) + Brancos(20) + Zeros(8) + "000" +
            "00000" + " " + Zeros(12) + " " + " " + "3" + Brancos(9);
        segmentos += "\r\n" + r;
    }
    return segmentos;
}

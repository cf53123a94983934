// Ailos CNAB 240: the remittance's headers and segments P, Q, R and S (the base's trailers), and
// the return's segments T and U.

#include "payments/boleto/bancos/REVuBancoAilos.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

std::string Movimento240(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaCancelarInstrucaoProtestoBaixa: return "10";
    case Oc::toRemessaCancelarInstrucaoProtesto: return "11";
    case Oc::toRemessaAlterarNomeEnderecoSacado: return "31";
    case Oc::toRemessaNegativacaoSerasa: return "93";
    case Oc::toRemessaExcluirNegativacaoSerasa: return "94";
    default: return TREVuBancoClass::CodigoMovimento240(tipo);
    }
}

std::string Caracteristica(TREVuCaracTitulo c) {
    switch (c) {
    case TREVuCaracTitulo::tcVinculada: return "2";
    case TREVuCaracTitulo::tcCaucionada: return "3";
    case TREVuCaracTitulo::tcDescontada: return "4";
    default: return "1";
    }
}

std::string Data8(TDateTime d) { return DataOuZeros(d, "ddmmyyyy"); }
std::string Centesimos(double valor, int largura, std::string_view campo) {
    return CampoValor(Currency::FromDouble(valor, TRoundingMode::HalfEven), largura, campo);
}

}  // namespace

std::string TREVuBancoAilos::GerarRegistroHeader240(int NumeroRemessa) {
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
    const TREVuCedente& c = Cedente();
    const TDateTime agora = Boleto().Agora();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string tipo = c.TipoInscricao == TREVuPessoa::pJuridica ? "2" : "1";
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    const std::string contas = CampoNumero(OnlyNumber(c.Agencia()), 5, "Agência") +
                               CampoDigito(c.AgenciaDigito, "Dígito da agência") +
                               CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") + CampoDigito(c.ContaDigito, "Dígito da conta") +
                               CampoTexto(c.DigitoVerificadorAgenciaConta, 1);
    const std::string arquivo =
        banco + "0000" + "0" + Brancos(9) + tipo + CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") +
        CampoTexto(c.Convenio, 20) + contas + CampoTexto(c.Nome, 30) +
        CampoTexto(m_nome, 30) + Brancos(10) + "1" + FormatDateTime("ddmmyyyy", agora) +
        FormatDateTime("hhnnss", agora) + CampoNumero(IntToStr(NumeroRemessa), 6, "Número da remessa") +
        CampoNumero(IntToStr(m_layoutVersaoArquivo), 3, "Versão do layout do arquivo") + "00000" + Brancos(69);
    const std::string lote =
        banco + "0001" + "1" + "R" + "01" + Brancos(2) +
        CampoNumero(IntToStr(m_layoutVersaoLote), 3, "Versão do layout do lote") + " " + tipo +
        CampoNumero(documento, 15, "CNPJ/CPF do beneficiário") + CampoTexto(c.Convenio, 20) + contas +
        CampoTexto(c.Nome, 30) + Brancos(80) + CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") +
        FormatDateTime("ddmmyyyy", agora) + Zeros(8) + Brancos(33);
    return arquivo + "\r\n" + lote;
}

std::vector<std::pair<int, int>> TREVuBancoAilos::CamposCaixaPreservada(const std::string& ARegistro) const {
    if (Length(ARegistro) == 240 && ARegistro[7] == '1') return {{74, 30}};
    return {};
}

std::string TREVuBancoAilos::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const std::string movimento = Movimento240(t.OcorrenciaOriginal().Tipo);
    const std::string nossoNumero = MontarNossoNumeroCompleto(t);

    const bool juros = t.ValorMoraJuros > 0 && DataDefinida(t.DataMoraJuros);
    std::string codigoJuros = "3";
    if (juros && t.CodigoMoraJuros == TREVuCodigoJuros::cjValorDia) codigoJuros = "1";
    else if (juros && t.CodigoMoraJuros == TREVuCodigoJuros::cjTaxaMensal) codigoJuros = "2";
    const bool desconto = t.ValorDesconto > Currency();

    const std::string codigoProtesto = DefineCodigoNegativacaoProtesto(t);
    TDateTime dataProtesto;
    int diasProtesto = 0;
    if (codigoProtesto == "1") {
        dataProtesto = t.DataProtesto();
        diasProtesto = t.DiasDeProtesto();
    } else if (codigoProtesto == "2") {
        dataProtesto = t.DataNegativacao();
        diasProtesto = t.DiasDeNegativacao();
    }
    const std::string dias = DataDefinida(dataProtesto) && dataProtesto > t.Vencimento()
                                 ? CampoNumero(IntToStr(diasProtesto), 2, "Dias de protesto")
                                 : "00";

    ++QtdRegsCobranca;
    VlrRegsCobranca = VlrRegsCobranca + t.ValorDocumento();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const auto inicio = [&](const char* segmento) {
        ++QtdRegsLote;
        return banco + "0001" + "3" + CampoNumero(IntToStr(QtdRegsLote), 5, "Sequência do registro") + segmento + " " +
               movimento;
    };

    std::string registros =
        inicio("P") + CampoNumero(c.Agencia(), 5, "Agência") + CampoDigito(c.AgenciaDigito, "Dígito da agência") +
        CampoNumero(c.Conta(), 12, "Conta") + CampoDigito(c.ContaDigito, "Dígito da conta") + " " +
        CampoTexto(nossoNumero, 20) + Caracteristica(t.CaracTitulo) + "1" + "1" + CodigoEmissao240(c.ResponEmissao) +
        CampoTexto(t.NumeroDocumento, 15) + Data8(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 15, "Valor do documento") + "00000 " + (t.EspecieDoc == "DM" ? "02" : "04") +
        (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data8(t.DataDocumento) + codigoJuros +
        (juros ? Data8(t.DataMoraJuros) : Zeros(8)) +
        (t.ValorMoraJuros > 0 ? Centesimos(t.ValorMoraJuros, 15, "Juros de mora") : Zeros(15)) +
        (t.CodigoDesconto == TREVuCodigoDesconto::cdSemDesconto ? "0" : "1") +
        (desconto && DataDefinida(t.DataDesconto) ? Data8(t.DataDesconto) : Zeros(8)) +
        (desconto ? CampoValor(t.ValorDesconto, 15, "Valor do desconto") : Zeros(15)) +
        CampoValor(t.ValorIOF, 15, "Valor do IOF") + CampoValor(t.ValorAbatimento, 15, "Valor do abatimento") +
        CampoTexto(t.SeuNumero, 25) + codigoProtesto + dias + "2" + Brancos(3) + "09" + Zeros(10) + " ";

    const TREVuSacado& s = t.Sacado();
    registros += "\r\n" + inicio("Q") + (s.Pessoa == TREVuPessoa::pJuridica ? "2" : "1") +
                 CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do pagador") +
                 CampoTexto(s.NomeSacado, 40) + CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) +
                 CampoTexto(s.Bairro, 15) + CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") +
                 CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + "0" + Zeros(15) + Brancos(40) + "000" + Brancos(28);

    if (t.PercentualMulta > 0) {
        // A percentage fine is sent as its amount; a fixed fine is an amount already.
        std::string codigoMulta = "2";
        Currency multa = Currency::FromDouble(t.PercentualMulta, TRoundingMode::HalfEven);
        if (t.MultaValorFixo) {
            codigoMulta = "1";
        } else if (t.CodigoMulta == TREVuCodigoMulta::cmPercentual) {
            codigoMulta = "1";
            multa = Currency::FromDouble(t.PercentualMulta / 100.0 * t.ValorDocumento().ToDouble(), TRoundingMode::HalfEven);
        }
        registros += "\r\n" + inicio("R") + "0" + Zeros(8) + Zeros(15) + "0" + Zeros(8) + Zeros(15) + codigoMulta +
                     Data8(t.DataMoraJuros) + CampoValor(multa, 15, "Multa") + Brancos(110) + Zeros(8) + "000" +
                     "00000" + " " + Zeros(12) + Brancos(2) + "0" + Brancos(9);
    }

    if (t.Mensagem.Count() > 0) {
        std::string texto;
        for (const std::string& linha : t.Mensagem) texto += Trim(linha) + " ";
        texto = Trim(TextoRemessa(texto));
        std::string linhas;
        for (int i = 0; i < 5; ++i) linhas += CampoTexto(Copy(texto, i * 40 + 1, 40), 40);
        registros += "\r\n" + inicio("S") + "3" + linhas + Brancos(22);
    }
    return registros;
}

void TREVuBancoAilos::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    if (ARetorno.Count() == 0) throw EREVuBoleto(boleto.NomeArqRetorno + " não tem os registros de cabeçalho");
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(1, 3));
    boleto.DataArquivo = header.Data8(144, "data do arquivo");
    boleto.NumeroArquivo = static_cast<int>(header.Numero(158, 6, "número do arquivo"));
    const std::string nome = Trim(header.Campo(73, 30));
    const std::string documento = LetrasEDigitosMaiusculos(header.Campo(19, 14));
    ValidarDadosRetorno("", "", documento, false);
    if (boleto.LeCedenteRetorno) {
        cedente.Nome = nome;
        cedente.TipoInscricao = campos::NumeroDe(header.Campo(18, 1)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        cedente.SetCNPJCPF(documento);
        cedente.SetConta(OnlyNumber(header.Campo(60, 11)));
        cedente.SetAgencia(OnlyNumber(header.Campo(53, 5)));
        cedente.Convenio = OnlyNumber(Trim(header.Campo(33, 20)));
    }

    const TRestaurarIdentidade restaurar(*this);
    m_tamanhoMaximoNossoNum = 20;
    PercorrerSegmentos240(
        boleto, ARetorno,
        [&](const TRegistroRetorno& r, TREVuTitulo& t) {
            t.SeuNumero = r.Campo(106, 25);
            t.NumeroDocumento = r.Campo(59, 15);
            t.SetCarteira(r.Campo(58, 1));
            t.SetVencimento(r.Data8(74, "vencimento"));
            t.SetValorDocumento(r.Valor(82, 15, "valor do título"));
            t.SetNossoNumeroRetorno(r.Campo(38, 20));
            t.ValorDespesaCobranca = r.Valor(199, 15, "tarifa");
            t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(r.Numero(16, 2, "código da ocorrência")));
            DefineRejeicaoComplementoRetorno(r, t);
        },
        [&](const TRegistroRetorno& r, char segmento, TREVuTitulo& t) {
            if (segmento == 'U') {
                LerValoresSegmentoU(r, t, true);
                t.DataOcorrencia = r.Data8(138, "data da ocorrência");
                t.DataCredito = r.Data8(146, "data do crédito");
            }
        });
}

#include "payments/boleto/print/REVuBoletoFCFR.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>
#include <ostream>

namespace {

// Lines joined by line breaks, without the break after the last one.
std::string JuntarLinhas(const TStringList& linhas) {
    std::string texto;
    for (int i = 0; i < linhas.Count(); ++i) {
        if (i) texto += "\r\n";
        texto += linhas[i];
    }
    return texto;
}

std::string TresDigitos(int numero) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", numero);
    return buf;
}

report::TReportTable TabelaBanco(TREVuBoletoFCClass& fc, TREVuBanco& banco) {
    report::TReportTable t{"Banco", {"Numero", "Digito", "Nome", "DirLogo", "OrientacoesBanco", "CIP"}, {}};
    const std::string digito = banco.Digito() > 9 ? "X" : std::to_string(banco.Digito());
    t.AddRow({Variant(TresDigitos(banco.Numero())), Variant(digito), Variant(banco.Nome()), Variant(fc.DirLogo()),
              Variant(JuntarLinhas(banco.OrientacoesBanco())), Variant(banco.CIP)});
    return t;
}

report::TReportTable TabelaCedente(TREVuBoleto& boleto) {
    report::TReportTable t{"Cedente",
                           {"Nome", "CodigoCedente", "CodigoTransmissao", "Agencia", "AgenciaDigito", "Conta",
                            "ContaDigito", "Modalidade", "Convenio", "ResponEmissao", "CNPJCPF", "TipoInscricao",
                            "Logradouro", "NumeroRes", "Complemento", "Bairro", "Cidade", "UF", "CEP", "Telefone"},
                           {}};
    TREVuCedente& c = boleto.Cedente();
    const std::string codigo = boleto.Banco().MontarCampoCodigoCedente(boleto.ListadeBoletos().Objects(0));
    t.AddRow({Variant(c.Nome), Variant(codigo), Variant(c.CodigoTransmissao), Variant(c.Agencia()),
              Variant(c.AgenciaDigito), Variant(c.Conta()), Variant(c.ContaDigito), Variant(c.Modalidade),
              Variant(c.Convenio), Variant(static_cast<int>(c.ResponEmissao)), Variant(c.CNPJCPF()),
              Variant(static_cast<int>(c.TipoInscricao)), Variant(c.Logradouro), Variant(c.NumeroRes),
              Variant(c.Complemento), Variant(c.Bairro), Variant(c.Cidade), Variant(c.UF), Variant(c.CEP),
              Variant(c.Telefone)});
    return t;
}

std::vector<std::string> CamposTitulo() {
    return {"NossoNum", "CodCedente", "CodBarras", "LinhaDigitavel", "TipoDoc", "Vencimento", "DataDocumento",
            "NumeroDocumento", "TotalParcelas", "Parcela", "EspecieDoc", "EspecieMod", "UsoBanco", "Aceite",
            "DataProcessamento", "NossoNumero", "Carteira", "ValorDocumento", "LocalPagamento", "ValorMoraJuros",
            "ValorDesconto", "ValorAbatimento", "DataMoraJuros", "DataDesconto", "DataAbatimento", "DataProtesto",
            "PercentualMulta", "Mensagem", "OcorrenciaOriginal", "Instrucao1", "Instrucao2", "Instrucao3",
            "TextoLivre", "Asbace", "EMV", "ArquivoLogoEmp", "Sacado_NomeSacado", "Sacado_CNPJCPF",
            "Sacado_Logradouro", "Sacado_Complemento", "Sacado_Numero", "Sacado_Bairro", "Sacado_Cidade",
            "Sacado_UF", "Sacado_CEP", "Sacado_Fone", "Sacado_Avalista", "Sacado_Avalista_Nome",
            "Sacado_Avalista_CNPJCPF", "Sacado_Avalista_Logradouro", "Sacado_Avalista_Numero",
            "Sacado_Avalista_Complemento", "Sacado_Avalista_Bairro", "Sacado_Avalista_Cidade",
            "Sacado_Avalista_UF", "Sacado_Avalista_CEP"};
}

// A date field: null when the date is not set, so that the template prints nothing.
Variant Data(TDateTime d) { return d.Value() == 0 ? Variant() : Variant::Date(d); }

void LinhaTitulo(report::TReportTable& t, TREVuBoleto& boleto, TREVuTitulo& titulo) {
    TREVuBanco& banco = boleto.Banco();
    TStringList mensagem;
    mensagem.AddStrings(titulo.Mensagem);
    boleto.AdicionarMensagensPadroes(titulo, mensagem);
    const std::string barras = banco.MontarCodigoBarras(titulo);
    const std::string linha = banco.MontarLinhaDigitavel(barras, &titulo);
    const TREVuPessoa pessoa = boleto.Cedente().TipoInscricao;
    const char* tipoDoc = pessoa == TREVuPessoa::pFisica ? "CPF: " : pessoa == TREVuPessoa::pJuridica ? "CNPJ: " : "DOC.: ";
    const TREVuSacado& s = titulo.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    t.AddRow({Variant(banco.MontarCampoNossoNumero(titulo)),
              Variant(banco.MontarCampoCodigoCedente(titulo)),
              Variant(barras),
              Variant(linha),
              Variant(tipoDoc),
              Data(titulo.Vencimento()),
              Data(titulo.DataDocumento),
              Variant(titulo.NumeroDocumento),
              Variant(titulo.TotalParcelas()),
              Variant(titulo.Parcela()),
              Variant(titulo.EspecieDoc),
              Variant(titulo.EspecieMod.Texto()),
              Variant(titulo.Emissao().UsoBanco.Texto()),
              Variant(banco.BancoClass().DefineAceiteSimNao(titulo)),
              Data(titulo.DataProcessamento),
              Variant(titulo.NossoNumero()),
              Variant(banco.MontarCampoCarteira(titulo)),
              Variant(titulo.ValorDocumento()),
              Variant(titulo.LocalPagamento.Texto()),
              Variant(Currency::FromDouble(titulo.ValorMoraJuros)),
              Variant(titulo.ValorDesconto),
              Variant(titulo.ValorAbatimento),
              Data(titulo.DataMoraJuros),
              Data(titulo.DataDesconto),
              Data(titulo.DataAbatimento),
              Data(titulo.DataProtesto()),
              Variant(titulo.PercentualMulta),
              Variant(JuntarLinhas(mensagem)),
              Variant(static_cast<int>(titulo.OcorrenciaOriginal().Tipo)),
              Variant(titulo.Instrucao1),
              Variant(titulo.Instrucao2),
              Variant(titulo.Instrucao3),
              Variant(titulo.Emissao().TextoLivre.Texto()),
              Variant(std::string()),
              Variant(Trim(titulo.QrCode().emv)),
              Variant(titulo.Emissao().ArquivoLogoEmp.Texto()),
              Variant(s.NomeSacado),
              Variant(s.CNPJCPF),
              Variant(s.Logradouro),
              Variant(s.Complemento),
              Variant(s.Numero),
              Variant(s.Bairro),
              Variant(s.Cidade),
              Variant(s.UF),
              Variant(s.CEP),
              Variant(s.Fone),
              Variant(s.Avalista()),
              Variant(a.NomeAvalista),
              Variant(a.CNPJCPF),
              Variant(a.Logradouro),
              Variant(a.Numero),
              Variant(a.Complemento),
              Variant(a.Bairro),
              Variant(a.Cidade),
              Variant(a.UF),
              Variant(a.CEP)});
}

} // namespace

TREVuBoletoFCFR::TREVuBoletoFCFR(report::IReportService& service) : m_service(service) {}

bool TREVuBoletoFCFR::CarregaFastReportFile() {
    const std::string arquivo = Trim(FastReportFile);
    if (arquivo.empty()) throw EREVuBoletoFCFR("Caminho ou o arquivo de impressão do boleto não assinalado.");
    if (arquivo.front() == '<') {
        m_template = arquivo;
        m_carregado = true;
        return false;
    }
    const std::string caminho = ResolvePath(arquivo);
    if (!FileExists(caminho))
        throw EREVuBoletoFCFR("Caminho do arquivo de impressão do boleto \"" + arquivo + "\" inválido.");
    m_template = ReadTextFile(caminho);
    m_carregado = true;
    return true;
}

report::TReportJob TREVuBoletoFCFR::PreparedReport() {
    if (REVuBoleto()) REVuBoleto()->ChecarDadosObrigatorios();
    ChecarImpressao();
    TREVuBoleto& boleto = *REVuBoleto();
    if (!ModoThread || !m_carregado) CarregaFastReportFile();

    report::TReportJob job;
    job.Template = m_template;
    job.Tables.push_back(TabelaBanco(*this, boleto.Banco()));
    job.Tables.push_back(TabelaCedente(boleto));
    report::TReportTable titulos{"Titulo", CamposTitulo(), {}};
    bool comPix = false;
    auto adicionar = [&](TREVuTitulo& t) {
        LinhaTitulo(titulos, boleto, t);
        comPix = comPix || !Trim(t.QrCode().emv).empty();
    };
    if (IndiceImprimirIndividual < 0) {
        for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i) adicionar(boleto.ListadeBoletos().Objects(i));
    } else {
        adicionar(boleto.ListadeBoletos().Objects(IndiceImprimirIndividual));
    }
    job.Tables.push_back(std::move(titulos));

    std::string logo;
    CarregaLogo(logo, boleto.Banco().Numero());
    if (!logo.empty())
        for (const char* nome : {"Logo_1", "Logo_2", "Logo_3"})
            if (job.Template.find(std::string("\"") + nome + "\"") != std::string::npos) job.Pictures[nome] = logo;
    if (!comPix && job.Template.find("\"ImgEmvQrcode\"") != std::string::npos) job.Visible["ImgEmvQrcode"] = false;

    job.Pdf.Title = "Boleto";
    job.Pdf.Subject = "Boleto";
    job.Pdf.Keywords = "Boleto";
    job.Pdf.Author = SoftwareHouse;
    if (!PdfSenha.empty()) {
        // The owner password stays distinct from the one given to the customer, so that the
        // printing-only restriction holds for whoever opens the file.
        if (PdfSenhaProprietario == PdfSenha)
            throw EREVuBoletoFCFR("A senha do proprietário do PDF (PdfSenhaProprietario) não pode ser igual a PdfSenha.");
        job.Pdf.UserPassword = PdfSenha;
        job.Pdf.OwnerPassword = PdfSenhaProprietario;
        job.Pdf.Permissions = report::pdfPermPrint | report::pdfPermPrintHigh;
    }
    return job;
}

void TREVuBoletoFCFR::Imprimir() {
    if (Filtro == TREVuBoletoFCFiltro::fiHTML || Filtro == TREVuBoletoFCFiltro::fiJPG)
        throw EREVuBoletoFCFR(std::string("Exportação ") + (Filtro == TREVuBoletoFCFiltro::fiHTML ? "HTML" : "JPG") +
                              " do boleto não disponível.");
    const report::TReportJob job = PreparedReport();
    if (Filtro == TREVuBoletoFCFiltro::fiPDF) {
        m_service.ExportPdf(job, ResolvePath(NomeArquivo()));
        return;
    }
    report::TPrintOptions opcoes;
    opcoes.Printer = Impressora;
    opcoes.Copies = NumCopias();
    opcoes.ShowDialog = MostrarSetup && !ModoThread;
    opcoes.Preview = MostrarPreview && !ModoThread;
    m_service.Print(job, opcoes);
}

void TREVuBoletoFCFR::Imprimir(std::ostream* AStream) {
    TREVuBoletoFCClass::Imprimir(AStream);
    const std::string pdf = m_service.PdfBytes(PreparedReport());
    AStream->write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>DeviceLinks</name>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>Configured Communication Port &quot;%1&quot; does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.<byte value="xd"/>Entre em contato com o suporte técnico!</source>
        <translation>Unknown device.<byte value="xd"/>Please contact technical support!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2<byte value="xd"/>%3</source>
        <translation>Could not open communication port &quot;%1:%2<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Endereço ou porta da balança não parametrizados.</source>
        <translation>Scale address or port not configured.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Attention! Scale not found! Check that the Scale is switched on and connected to the Workstation!!</translation>
    </message>
</context>
<context>
    <name>ScaleConnections</name>
    <message>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>ATTENTION! No scales are configured. Please check.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalhe</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido.</source>
        <translation>&apos;%1&apos; is not a valid numeric value.</translation>
    </message>
</context>
<context>
    <name>desossa::access::TCF_Login</name>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Type the User&apos;s name and Password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>desossa::access::TF_LoginLiberacaoPesagemDesossa</name>
    <message>
        <source>Login para Liberação</source>
        <translation>Release Login</translation>
    </message>
</context>
<context>
    <name>desossa::access::TF_VerificaSenha</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Type the user name and the password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match !</translation>
    </message>
</context>
<context>
    <name>desossa::labels::EtiquetasLidas</name>
    <message>
        <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!</source>
        <translation>%1 labels were read. But %2 pieces were given for the hook rack!</translation>
    </message>
    <message>
        <source>Cancele a operação ou complete a leitura!</source>
        <translation>Cancel the operation or complete the reading!</translation>
    </message>
    <message>
        <source>Você deve confirmar no botão &quot;OK&quot; ou cancelar o processo no botão &quot;Cancela&quot; para sair desse tela!</source>
        <translation>You must confirm with the &quot;OK&quot; button or cancel the process with the &quot;Cancela&quot; button to leave this screen!</translation>
    </message>
</context>
<context>
    <name>desossa::labels::TF_Impressao2Via</name>
    <message>
        <source>Impressão Segunda Via </source>
        <translation>Second Copy Printing </translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Label Details</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!</source>
        <translation>Label number does not exist or was already shipped!</translation>
    </message>
    <message>
        <source>Caso a etiqueta for expedida, utilize a reimpressão.</source>
        <translation>If the label was shipped, use the reprint.</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não Localizado!</source>
        <translation>Second copy reason not found!</translation>
    </message>
    <message>
        <source>É obrigatório informar o motivo da 2ª Via da Etiqueta!</source>
        <translation>The reason for the label&apos;s second copy is required!</translation>
    </message>
</context>
<context>
    <name>desossa::labels::TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Selecionar Pacotes GRF</source>
        <translation>Select GRF Packages</translation>
    </message>
    <message>
        <source>&amp;Arquivos</source>
        <translation>&amp;Files</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the Printer</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Packages</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts in Use</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Desmarcar</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Selecionar</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Package Code</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Package Description</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
        <translation>Select at least one package with files!</translation>
    </message>
</context>
<context>
    <name>desossa::labels::TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>Invalid port! (%1)</translation>
    </message>
    <message>
        <source>Operação cancelada</source>
        <translation>Operation cancelled</translation>
    </message>
    <message>
        <source>SUCESSO: Arquivo %1 OK!</source>
        <translation>SUCCESS: File %1 OK!</translation>
    </message>
    <message>
        <source>Enviado com sucesso!</source>
        <translation>Sent successfully!</translation>
    </message>
    <message>
        <source>FALHA: %1. Arquivo %2</source>
        <translation>FAILURE: %1. File %2</translation>
    </message>
    <message>
        <source>Falhou</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Acesso Negado</source>
        <translation>Access Denied</translation>
    </message>
    <message>
        <source>Selecionar Arquivos</source>
        <translation>Select Files</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the Printer</translation>
    </message>
    <message>
        <source>Arquivo GRF</source>
        <translation>GRF File</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Pacote</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>Select at least one file!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
        <translation>Sending finished with failures, check and try again!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído!</source>
        <translation>Sending finished!</translation>
    </message>
</context>
<context>
    <name>desossa::labels::TF_PesagemDesossaLeituraEtiqueta</name>
    <message>
        <source>Etiquetas Lidas</source>
        <translation>Labels Read</translation>
    </message>
    <message>
        <source>Etiqueta Manual</source>
        <translation>Manual Label</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook Rack</translation>
    </message>
    <message>
        <source>Lidas</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Restantes</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Barcode</translation>
    </message>
</context>
<context>
    <name>desossa::labels::TF_PesagemQuarteioImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer Port</translation>
    </message>
</context>
<context>
    <name>desossa::labels::TF_PortaImpressao</name>
    <message>
        <source>Porta Impressão</source>
        <translation>Print Port</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirms the Print Port</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The print port was not selected!</translation>
    </message>
</context>
<context>
    <name>desossa::production::OrderListModel</name>
    <message>
        <source>O. P.</source>
        <translation>P. O.</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Descrição OP</source>
        <translation>PO Description</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Programada</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <source>Realizada</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situation</translation>
    </message>
</context>
<context>
    <name>desossa::production::TF_MensagensPesagemDesossa</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;Continuar</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <source>Liberação para Aceitar o Peso</source>
        <translation>Release to accept the weight</translation>
    </message>
    <message>
        <source>Cancela&amp;r</source>
        <translation>Cance&amp;l</translation>
    </message>
    <message>
        <source>Fecha a Janela</source>
        <translation>Closes the window</translation>
    </message>
</context>
<context>
    <name>desossa::production::TF_PesagemDesossa</name>
    <message>
        <source>Entrada Produção</source>
        <translation>Production Entry</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Programada</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Desativada</source>
        <translation>Deactivated</translation>
    </message>
    <message>
        <source>I&amp;niciar</source>
        <translation>S&amp;tart</translation>
    </message>
    <message>
        <source>Detalhes</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>&amp;Parar</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Encerrar Ordem</source>
        <translation>Close Order</translation>
    </message>
    <message>
        <source>Finalizar</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Programado</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <source>Data ordem não pode ser maior que a atual !</source>
        <translation>Order date cannot be later than today !</translation>
    </message>
    <message>
        <source>Nenhum &quot;Local de Produção&quot; cadastrado para o usuário </source>
        <translation>No &quot;Production Place&quot; registered for user </translation>
    </message>
    <message>
        <source> Informe o Local de Produção nos Parâmetros para continuar !</source>
        <translation> Set the Production Place in the Parameters to continue !</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. </source>
        <translation>Operation not allowed! This Production Order was not started by Production Control. </translation>
    </message>
    <message>
        <source>Ordem Já Encerrada ou Finalizada Automaticamente!</source>
        <translation>Order Already Closed or Finished Automatically!</translation>
    </message>
    <message>
        <source>Deseja desativar a Entrada da Produção da O.P. </source>
        <translation>Deactivate the Production Entry of P.O. </translation>
    </message>
    <message>
        <source>Atenção!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>A OP </source>
        <translation>The PO </translation>
    </message>
    <message>
        <source> pode ter sido alterada por outro programa e não está com a situação correta! Para prosseguir é necessário atualizar a tela.</source>
        <translation> may have been changed by another program and its situation is not right! Refresh the screen to go on.</translation>
    </message>
    <message>
        <source>Atenção! A O. P. </source>
        <translation>Attention! The P. O. </translation>
    </message>
    <message>
        <source> não esta iniciada. Por favor, verifique!</source>
        <translation> is not started. Please check!</translation>
    </message>
    <message>
        <source>Não há ordem de produção selecionada para encerrar.</source>
        <translation>No production order is selected to close.</translation>
    </message>
</context>
<context>
    <name>desossa::production::TF_PesagemDesossaDetalhe</name>
    <message>
        <source>A conexão caiu antes da resposta do servidor: não se sabe se a pesagem %1 foi gravada. A estação confere quando a conexão voltar; não pese de novo antes disso.</source>
        <translation>The connection dropped before the server answered: it is not known whether weighing %1 was recorded. The station checks when the connection is back; do not weigh again before that.</translation>
    </message>
    <message>
        <source>A pesagem %1 foi gravada, com o número %2.</source>
        <translation>Weighing %1 was recorded, with number %2.</translation>
    </message>
    <message>
        <source>A pesagem %1 não foi gravada. Pese de novo.</source>
        <translation>Weighing %1 was not recorded. Weigh again.</translation>
    </message>
    <message>
        <source>Peso já gravado! Informe o peso da próxima pesagem.</source>
        <translation>Weight already recorded! Enter the weight of the next weighing.</translation>
    </message>
    <message>
        <source>Peso já gravado! Retire o produto e coloque a próxima pesagem na balança.</source>
        <translation>Weight already recorded! Take the product off and put the next weighing on the scale.</translation>
    </message>
    <message>
        <source>Quantidade de peças inválida!</source>
        <translation>Invalid number of pieces!</translation>
    </message>
    <message>
        <source>Leia as etiquetas das %1 peças da Gancheira antes de pesar! Lidas: %2.</source>
        <translation>Read the labels of the %1 pieces of the hook rack before weighing! Read: %2.</translation>
    </message>
    <message>
        <source>Códigos não lidos: %1. Leia-os novamente.</source>
        <translation>Codes not read: %1. Read them again.</translation>
    </message>
    <message>
        <source>Detalhes Entrada Produção</source>
        <translation>Production Entry Details</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Production Order</translation>
    </message>
    <message>
        <source>Produto &lt;Ctrl+F3&gt;</source>
        <translation>Product &lt;Ctrl+F3&gt;</translation>
    </message>
    <message>
        <source>Lote&lt;Ctrl+F2&gt;</source>
        <translation>Lot&lt;Ctrl+F2&gt;</translation>
    </message>
    <message>
        <source>Forma Entrada</source>
        <translation>Entry Mode</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Leitor e Balança</source>
        <translation>Reader and Scale</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Aguardando Pesagem ...</source>
        <translation>Waiting for Weighing ...</translation>
    </message>
    <message>
        <source>Tara Carretilha</source>
        <translation>Trolley Tare</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Hook Tare</translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation>Spreader</translation>
    </message>
    <message>
        <source>Recipiente</source>
        <translation>Container</translation>
    </message>
    <message>
        <source>Vara</source>
        <translation>Rod</translation>
    </message>
    <message>
        <source>Total Tara</source>
        <translation>Total Tare</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Grading</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>&amp;Pesagem Automática</source>
        <translation>&amp;Automatic Weighing</translation>
    </message>
    <message>
        <source>Pesagem Manual</source>
        <translation>Manual Weighing</translation>
    </message>
    <message>
        <source>O.P.</source>
        <translation>P.O.</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Dia</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Peso Confirmado!</source>
        <translation>Weight Confirmed!</translation>
    </message>
    <message>
        <source>Mensagem de Leitura</source>
        <translation>Reading Message</translation>
    </message>
    <message>
        <source>&amp;Leitor</source>
        <translation>&amp;Reader</translation>
    </message>
    <message>
        <source>&amp;Impressora</source>
        <translation>&amp;Printer</translation>
    </message>
    <message>
        <source>&amp;Retornar Matéria-Prima</source>
        <translation>Return Raw &amp;Material</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>Loa&amp;d GRF</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar</source>
        <translation>F1-&amp;Close</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir</source>
        <translation>F1-&amp;Open</translation>
    </message>
    <message>
        <source>F2-P&amp;roduto</source>
        <translation>F2-Prod&amp;uct</translation>
    </message>
    <message>
        <source>F3-&amp;Espécie</source>
        <translation>F3-&amp;Species</translation>
    </message>
    <message>
        <source>F4-&amp;Tipif.</source>
        <translation>F4-&amp;Grade</translation>
    </message>
    <message>
        <source>F5 - &amp;Confirma</source>
        <translation>F5 - Co&amp;nfirm</translation>
    </message>
    <message>
        <source>F6-&amp;Qual.</source>
        <translation>F6-&amp;Qual.</translation>
    </message>
    <message>
        <source>F7-Pe&amp;so</source>
        <translation>F7-&amp;Weight</translation>
    </message>
    <message>
        <source>F8-&amp;Gancheira</source>
        <translation>F8-&amp;Hook</translation>
    </message>
    <message>
        <source>F9-&amp;Tara</source>
        <translation>F9-&amp;Tare</translation>
    </message>
    <message>
        <source>Alt+F10-Et&amp;iq.</source>
        <translation>Alt+F10-Lab&amp;el</translation>
    </message>
    <message>
        <source>F10-&amp;Ultima</source>
        <translation>F10-&amp;Last</translation>
    </message>
    <message>
        <source>F11-&amp;Lote</source>
        <translation>F11-L&amp;ot</translation>
    </message>
    <message>
        <source>Alt+F12-Parar</source>
        <translation>Alt+F12-Stop</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Etiqueta Reprocesso</source>
        <translation>Reprocessing Label</translation>
    </message>
    <message>
        <source>Etiqueta Rastreabilidade</source>
        <translation>Traceability Label</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar a porta da Balança em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. The Scale port must be configured in Production Parameters!!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar o IP da Balança em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. The Scale IP must be configured in Production Parameters!!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. The Reader port must be configured in Production Parameters!!</translation>
    </message>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>Cannot open Weighing! Raw Material Lot already closed! </translation>
    </message>
    <message>
        <source>Entrada da Desossa - Código de Barras</source>
        <translation>Deboning Entry - Barcode</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Barcode:</translation>
    </message>
    <message>
        <source>O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!</source>
        <translation>Product %1 is not registered as Raw Material in PO %2! Please check!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!</source>
        <translation>This Product is not registered as Raw Material in PO %1! Please check!</translation>
    </message>
    <message>
        <source>Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!</source>
        <translation>This Product does not belong to Family %1 or is not the product selected in the Production Order!</translation>
    </message>
    <message>
        <source>Este Lote não pertence à Família %1!</source>
        <translation>This Lot does not belong to Family %1!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima </source>
        <translation>Operation not Allowed! There is more than one Active PO for Raw Material </translation>
    </message>
    <message>
        <source>Atenção! É necessário informar o produto. </source>
        <translation>Attention! The product must be entered. </translation>
    </message>
    <message>
        <source>O Produto %1 não pertence à Família %2</source>
        <translation>Product %1 does not belong to Family %2</translation>
    </message>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Waiting for Weighing</translation>
    </message>
    <message>
        <source>Não é possível iniciar/estornar a pesagem! </source>
        <translation>Cannot start/reverse the weighing! </translation>
    </message>
    <message>
        <source>Não existe Ordem de Produção Tendal ativa  para a empresa %1 !</source>
        <translation>There is no active Tendal Production Order  for company %1 !</translation>
    </message>
    <message>
        <source>%1 ainda não está disponível nesta versão.</source>
        <translation>%1 is not available in this version yet.</translation>
    </message>
    <message>
        <source>A leitura de etiquetas</source>
        <translation>Label reading</translation>
    </message>
    <message>
        <source>O estorno da última pesagem</source>
        <translation>Reversal of the last weighing</translation>
    </message>
    <message>
        <source>O estorno de etiquetas</source>
        <translation>Label reversal</translation>
    </message>
    <message>
        <source>O retorno de matéria-prima</source>
        <translation>Raw material return</translation>
    </message>
    <message>
        <source>A carga de gráficos na impressora</source>
        <translation>Loading graphics to the printer</translation>
    </message>
    <message>
        <source>A escolha da impressora</source>
        <translation>Printer selection</translation>
    </message>
    <message>
        <source>A configuração do leitor</source>
        <translation>Reader configuration</translation>
    </message>
    <message>
        <source>O controle de paradas</source>
        <translation>Stop control</translation>
    </message>
    <message>
        <source>Registrado</source>
        <translation>Registered</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Valor da tara carretilha não pode ser menor que zero!</source>
        <translation>Trolley tare value cannot be less than zero!</translation>
    </message>
    <message>
        <source>Valor da tara gancheira não pode ser menor que zero!</source>
        <translation>Hook tare value cannot be less than zero!</translation>
    </message>
    <message>
        <source>Está iniciado a leitura de Etiquetas da Rastreabilidade!</source>
        <translation>Traceability Label reading has been started!</translation>
    </message>
    <message>
        <source>Termine esse processo para poder alterar a gancheira!</source>
        <translation>Finish that process to be able to change the hook!</translation>
    </message>
    <message>
        <source>É Necessário informar o produto!</source>
        <translation>The product must be entered!</translation>
    </message>
    <message>
        <source>Produto não possui tara balancim cadastrada!</source>
        <translation>Product has no spreader tare registered!</translation>
    </message>
    <message>
        <source>Existem %1 Etiquetas da Rastreabilidade lidas!</source>
        <translation>There are %1 Traceability Labels read!</translation>
    </message>
    <message>
        <source>A quantidade mínima deve ser %1!</source>
        <translation>The minimum quantity must be %1!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!</source>
        <translation>The Hook tare was fixed in the parameters with the current value according to the entered product!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual!</source>
        <translation>The Hook tare was fixed in the parameters with the current value!</translation>
    </message>
    <message>
        <source>A tara da Carretilha foi fixada nos parâmetros com o valor atual!</source>
        <translation>The Trolley tare was fixed in the parameters with the current value!</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error in the Generic Weighing Routine. Error:</translation>
    </message>
    <message>
        <source>A pesagem de pallet do tendal</source>
        <translation>Tendal pallet weighing</translation>
    </message>
    <message>
        <source>O consumo de lote agrupado</source>
        <translation>Grouped lot consumption</translation>
    </message>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>Weighing must be opened! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Ordem de Produção já conclúida! </source>
        <translation>Operation not allowed! Production order already concluded! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! </source>
        <translation>Operation not allowed! Read the label before weighing! </translation>
    </message>
    <message>
        <source>É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!</source>
        <translation>The traceability barcode is required for the Reader/Scale entry mode!</translation>
    </message>
    <message>
        <source>É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!</source>
        <translation>The Reader/Scale entry mode is required to read a third-party label with a composite product!</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>The product is required!</translation>
    </message>
    <message>
        <source>Informe a &quot;Forma de Entrada&quot; para continuar !</source>
        <translation>Choose the &quot;Entry Mode&quot; to continue !</translation>
    </message>
    <message>
        <source>Operação não Permitida! Quantidade de peças esgotada! </source>
        <translation>Operation not allowed! No pieces left! </translation>
    </message>
    <message>
        <source>É necessário informar o Lote!!!</source>
        <translation>The lot is required!!!</translation>
    </message>
    <message>
        <source>Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!</source>
        <translation>Lot does not exist or is not allowed for the user or cattle species. Check the lot register!!!</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 acima do peso máximo %2</source>
        <translation>Invalid weight !!! %1 above the maximum weight %2</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 abaixo do peso mínimo %2</source>
        <translation>Invalid weight !!! %1 below the minimum weight %2</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problems confirming the process. Process cancelled!</translation>
    </message>
    <message>
        <source>Esta etiqueta ja foi expedida no sistema!!</source>
        <translation>This label has already been shipped in the system!!</translation>
    </message>
    <message>
        <source>Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva!</source>
        <translation>The product tare cannot be below zero! Check the packagings registered for the product, individual and collective!</translation>
    </message>
    <message>
        <source>Lote Informado não permitido para o usuário ou Espécie de Gado código %1. Checar Cadastro de permissões do Lote e Espécies de Gado!!!</source>
        <translation>Lot not allowed for the user or cattle species code %1. Check the lot and cattle species permissions!!!</translation>
    </message>
    <message>
        <source> não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation> does not belong to the Hindquarter family!. Check the Yield Parameters!!</translation>
    </message>
    <message>
        <source> não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation> does not belong to the PA family!. Check the Yield Parameters!!</translation>
    </message>
    <message>
        <source> não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation> does not belong to the Forequarter family!. Check the Yield Parameters!!</translation>
    </message>
    <message>
        <source>O produto %1 - %2</source>
        <translation>The product %1 - %2</translation>
    </message>
    <message>
        <source>Produto não permitido porque não pertence à Família %1!</source>
        <translation>Product not allowed because it does not belong to the family %1!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!</source>
        <translation>The Label Layout must be configured in the Slaughter Destination register!!!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>Layout (%1) is inactive! Please check! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!</source>
        <translation>The Label Layout must be configured in the Production Line Register!!!</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problems opening the connection to printer port %1 !</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido.</source>
        <translation>&apos;%1&apos; is not a valid integer value.</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>Invalid Barcode!</translation>
    </message>
    <message>
        <source>Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.</source>
        <translation>No Origin allowed for this Production Order! Please check.</translation>
    </message>
    <message>
        <source>Não é possível fazer a Entrada dessa MP, a procedência da mesma é </source>
        <translation>This raw material cannot be entered, its origin is </translation>
    </message>
    <message>
        <source> e não está permitida para esta Ordem de Produção! </source>
        <translation> and it is not allowed for this Production Order! </translation>
    </message>
    <message>
        <source>Procedências permitidas: (</source>
        <translation>Allowed origins: (</translation>
    </message>
    <message>
        <source>Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!</source>
        <translation>Slaughter Date read(%1) differs from the Raw Material entered in the P.O.!</translation>
    </message>
    <message>
        <source>Produto não permitido!</source>
        <translation>Product not allowed!</translation>
    </message>
    <message>
        <source>O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este produto não foi recepcionado!</source>
        <translation>The raw material lot %1 of Production Order %2 is tied to the reception [%3] and this product was not received!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!</source>
        <translation>Operation not allowed! Product not set up for production movement with Labels!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem &quot;Devolução&quot; e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>Operation not allowed! This label comes from a &quot;Return&quot; that is still open! The Return must be concluded before this label can leave stock!</translation>
    </message>
    <message>
        <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !</source>
        <translation>Operation not allowed! The Production Order&apos;s tracking differs from the tracking of the label Read ( %1 ) !</translation>
    </message>
    <message>
        <source>Etiqueta não localizada no estoque!</source>
        <translation>Label not found in stock!</translation>
    </message>
    <message>
        <source>Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!</source>
        <translation>Label reading disabled in Production Order (%1) for this Raw Material!</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
        <translation>The Reader Entry Mode is required to read a Hook Rack Label! </translation>
    </message>
    <message>
        <source>A leitura de gancheiras</source>
        <translation>Hook rack reading</translation>
    </message>
    <message>
        <source>A leitura de pallets</source>
        <translation>Pallet reading</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
        <translation>The Reader and Scale Entry Mode is required to read Products Grouped by Lot! </translation>
    </message>
    <message>
        <source>A leitura de lotes agrupados</source>
        <translation>Grouped lot reading</translation>
    </message>
    <message>
        <source>Etiqueta não pertence ao produto selecionado! Etiqueta do produto </source>
        <translation>The label does not belong to the selected product! Label of product </translation>
    </message>
    <message>
        <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!</source>
        <translation>The label read was not generated by the Quartering weighing!</translation>
    </message>
    <message>
        <source>Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !</source>
        <translation>Cannot obtain the data needed to validate the requirements of the destination entered in the Sales Order Items of this P.O. !</translation>
    </message>
    <message>
        <source>Esta etiqueta não pode ser lida nesta O.P.!</source>
        <translation>This label cannot be read in this P.O.!</translation>
    </message>
    <message>
        <source>Operação não permitida!</source>
        <translation>Operation not allowed!</translation>
    </message>
    <message>
        <source>Esta carcaça pertence a um lote desclassificado para o Mercado de Destino </source>
        <translation>This carcass belongs to a lot disqualified for the Destination Market </translation>
    </message>
    <message>
        <source>Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.</source>
        <translation>The origins of the Destination Market entered in the Items of this Production Order are not configured.</translation>
    </message>
    <message>
        <source>Acesse o cadastro de </source>
        <translation>Open the register </translation>
    </message>
    <message>
        <source>Destino Abate</source>
        <translation>Slaughter Destination</translation>
    </message>
    <message>
        <source> e informe as procedências permitidas!!!</source>
        <translation> and enter the allowed origins!!!</translation>
    </message>
    <message>
        <source>O Mercado Destino </source>
        <translation>The Destination Market </translation>
    </message>
    <message>
        <source> da O.V. não permite carcaças habilitada para </source>
        <translation> of the S.O. does not allow carcasses enabled for </translation>
    </message>
    <message>
        <source> da O.V. não permite a Classificação Chile </source>
        <translation> of the S.O. does not allow the Chile Classification </translation>
    </message>
    <message>
        <source>Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba </source>
        <translation>Operation not allowed! The Slaughter Date must be entered for the Production Order on the Tab </translation>
    </message>
    <message>
        <source>Lote Matéria-Prima</source>
        <translation>Raw Material Lot</translation>
    </message>
    <message>
        <source>A data de abate da ordem de produção (</source>
        <translation>The slaughter date of the production order (</translation>
    </message>
    <message>
        <source>não é a mesma do abate da carcaça (</source>
        <translation>is not the same as the slaughter date of the carcass (</translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que essas datas sejam iguais.!</source>
        <translation>And the destination entered in the Sales Order requires these dates to be equal.!</translation>
    </message>
    <message>
        <source>PH não informado para esta Carcaça!</source>
        <translation>PH not entered for this Carcass!</translation>
    </message>
    <message>
        <source>Data Abate: </source>
        <translation>Slaughter Date: </translation>
    </message>
    <message>
        <source>Sequência: </source>
        <translation>Sequence: </translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada por PH!</source>
        <translation>This carcass is not classified by PH!</translation>
    </message>
    <message>
        <source>PH Carcaça = </source>
        <translation>Carcass PH = </translation>
    </message>
    <message>
        <source>PH Mercado Destino = </source>
        <translation>Destination Market PH = </translation>
    </message>
    <message>
        <source> a </source>
        <translation> to </translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como </source>
        <translation>This carcass is not classified as </translation>
    </message>
    <message>
        <source> - Exportável na Digitação de PH. </source>
        <translation> - Exportable in the PH Entry. </translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>And the destination entered in the Sales Order requires the PH to be checked.!!</translation>
    </message>
    <message>
        <source> ou </source>
        <translation> or </translation>
    </message>
    <message>
        <source> - Exportável ou Não Exportável na Digitação de PH. </source>
        <translation> - Exportable or Not Exportable in the PH Entry. </translation>
    </message>
    <message>
        <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!</source>
        <translation>The Carcass belongs to a Cold Room that is NOT marked as Matured in the PH Entry!!</translation>
    </message>
    <message>
        <source>A quantidade de tempo de maturação - </source>
        <translation>The amount of maturation time - </translation>
    </message>
    <message>
        <source> hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (</source>
        <translation> hour(s) -  is greater than the interval between the closing and the opening of the cold room (</translation>
    </message>
    <message>
        <source> hora(s) -. </source>
        <translation> hour(s) -. </translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que seja maior ou igual.!!</source>
        <translation>And the destination entered in the Sales Order requires it to be greater or equal.!!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino </source>
        <translation>Operation not allowed! Carcass was Disqualified for the Destination Market </translation>
    </message>
    <message>
        <source>Motivo(s) :</source>
        <translation>Reason(s) :</translation>
    </message>
    <message>
        <source>Esta carcaça possui uma cronologia(</source>
        <translation>This carcass has a chronology(</translation>
    </message>
    <message>
        <source>) não válida para o Destino da Ordem de Venda </source>
        <translation>) not valid for the Sales Order Destination </translation>
    </message>
    <message>
        <source>que prevê Cronologia de </source>
        <translation>which provides for Chronology from </translation>
    </message>
    <message>
        <source> à </source>
        <translation> to </translation>
    </message>
    <message>
        <source>O destino informado na Ordem de Venda exige que a Cronologia seja válida!!</source>
        <translation>The destination entered in the Sales Order requires the Chronology to be valid!!</translation>
    </message>
    <message>
        <source>Operação não permitida.</source>
        <translation>Operation not allowed.</translation>
    </message>
    <message>
        <source> A Etiqueta lida pertence à Gancheira %1 !</source>
        <translation> The label read belongs to Hook Rack %1 !</translation>
    </message>
    <message>
        <source>) dentro deste Pallet! Verifique!</source>
        <translation>) in this Pallet! Check!</translation>
    </message>
    <message>
        <source>)! Verifique!</source>
        <translation>)! Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (</source>
        <translation>Operation not allowed! Product past its expiry date (</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!</source>
        <translation>Operation not allowed! This product was blocked by the Production Block process in this Pallet! Check!</translation>
    </message>
    <message>
        <source>Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima Informada está com à ( %2) </source>
        <translation>This label has a Physical Reception entry (%1) and the Raw Material entered has ( %2) </translation>
    </message>
    <message>
        <source>Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( %1) </source>
        <translation>This label has no Physical Reception entry and the raw material has Reception ( %1) </translation>
    </message>
    <message>
        <source>Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!</source>
        <translation>This quartering label can only be read in the Reader/Scale option!</translation>
    </message>
    <message>
        <source>Não é permitido gravar o SIF %1!</source>
        <translation>Recording SIF %1 is not allowed!</translation>
    </message>
    <message>
        <source>O lote de Matéria-Prima %1, da Ordem de Produção %2 pertence ao SIF %3!</source>
        <translation>Raw Material lot %1, of Production Order %2 belongs to SIF %3!</translation>
    </message>
    <message>
        <source>Etiqueta Inexistente!</source>
        <translation>Label does not exist!</translation>
    </message>
    <message>
        <source>Etiqueta já lida na Desossa!</source>
        <translation>Label already read in Deboning!</translation>
    </message>
    <message>
        <source>A Etiqueta lida não foi localizada no sistema!</source>
        <translation>The label read was not found in the system!</translation>
    </message>
    <message>
        <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
        <translation>Attention, the product weight cannot be less than or equal to zero! Check!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!</source>
        <translation>This Product is not registered as Raw Material in any of the Active P.O.s! Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2 precisa ser do tipo sobra de produção!</source>
        <translation>Operation not allowed! P.O. %1 states that Raw Material %2 must be production surplus!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 foi indicado que a Materia-Prima %2 deve ser de produção normal!</source>
        <translation>Operation not allowed! The label read is production surplus and P.O. %1 states that Raw Material %2 must be normal production!</translation>
    </message>
    <message>
        <source>Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção.</source>
        <translation>Operation not Allowed! The label&apos;s Number of Pieces is greater than the Maximum Number set in the Production Parameters.</translation>
    </message>
    <message>
        <source>O Lote (%1) Sequência ( %2 ) deste Produto não está cadastrado na Matéria-Prima da OP %3! Verifique!</source>
        <translation>Lot (%1) Sequence ( %2 ) of this Product is not registered in the Raw Material of P.O. %3! Check!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta do leitor &quot;%1&quot;: %2</source>
        <translation>Could not open the reader port &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: </source>
        <translation>Operation not Allowed! The Label is in the Returns Store: </translation>
    </message>
    <message>
        <source> É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!</source>
        <translation> Quality Control must be Finished to Transfer this Label to the Production Store!</translation>
    </message>
    <message>
        <source>Etiqueta Inválida!</source>
        <translation>Invalid Label!</translation>
    </message>
    <message>
        <source>A Etiqueta lida pertence à Gancheira %1.</source>
        <translation>The label read belongs to hook rack %1.</translation>
    </message>
    <message>
        <source>Para estornar informe a etiqueta da Gancheira!</source>
        <translation>To reverse it, read the hook rack label!</translation>
    </message>
    <message>
        <source>Etiqueta não Encontrada !</source>
        <translation>Label not Found !</translation>
    </message>
    <message>
        <source>Etiqueta de Gancheira não encontrada nessa Pesagem !</source>
        <translation>Hook rack label not found in this Weighing !</translation>
    </message>
    <message>
        <source>Há uma leitura em andamento nesta estação. Conclua ou cancele a leitura antes de estornar.</source>
        <translation>A reading is in progress at this station. Finish or cancel it before reversing.</translation>
    </message>
    <message>
        <source>Deseja estornar a ultima pesagem?</source>
        <translation>Reverse the last weighing?</translation>
    </message>
    <message>
        <source>Esta etiqueta está na gancheira %1. Serão estornadas todas as etiquetas desta gancheira.</source>
        <translation>This label is on hook rack %1. Every label of this hook rack will be reversed.</translation>
    </message>
    <message>
        <source>Deseja continuar?</source>
        <translation>Continue?</translation>
    </message>
    <message>
        <source>Caixas da gancheira %1 estornadas: %2. Não estornadas: %3.</source>
        <translation>Boxes of hook rack %1 reversed: %2. Not reversed: %3.</translation>
    </message>
    <message>
        <source>nenhuma</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Etiqueta inválida, ou não Efetuada a Entrada na Desossa!</source>
        <translation>Invalid label, or it did not enter the deboning!</translation>
    </message>
    <message>
        <source>Não foi encontrada a Ordem de Produção para a Etiqueta Lida!</source>
        <translation>No production order was found for the label read!</translation>
    </message>
    <message>
        <source>Atenção! </source>
        <translation>Attention! </translation>
    </message>
    <message>
        <source>A Ordem de Produção %1 Linha: %2 Data: %3</source>
        <translation>The Production Order %1 Line: %2 Date: %3</translation>
    </message>
    <message>
        <source> , não esta ativa no Controle de Produção!</source>
        <translation> , is not active in Production Control!</translation>
    </message>
    <message>
        <source>Valor Tara (%1) não pode ser menor que zero!</source>
        <translation>Tare value (%1) cannot be less than zero!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras!</source>
        <translation>The barcode is required!</translation>
    </message>
    <message>
        <source>É necessário informar o Código do Produto!</source>
        <translation>The product code is required!</translation>
    </message>
    <message>
        <source>Peso Zerado(0)!</source>
        <translation>Zero weight (0)!</translation>
    </message>
    <message>
        <source>Peso Inválido!!</source>
        <translation>Invalid weight!!</translation>
    </message>
    <message>
        <source>Atenção! O Peso da Etiqueta Lida: %1 é Menor que o Peso de Retorno: %2 ! </source>
        <translation>Attention! The weight of the label read: %1 is less than the return weight: %2 ! </translation>
    </message>
    <message>
        <source>Etiqueta : %1. Peso Liquido: %2, Gravada com Sucesso</source>
        <translation>Label : %1. Net Weight: %2, Recorded Successfully</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Etiqueta já foi baixada no estoque!</source>
        <translation>Operation not allowed! This label has already left the stock!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!</source>
        <translation>Operation not allowed! This label was cancelled or used in the deboning entry!</translation>
    </message>
    <message>
        <source>Etiqueta inválida!</source>
        <translation>Invalid label!</translation>
    </message>
    <message>
        <source>Para ler etiqueta da Rastreabilidade é necessário informar a forma entrada &quot;Leitor e Balança&quot;!</source>
        <translation>To read a traceability label the entry mode must be &quot;Reader and Scale&quot;!</translation>
    </message>
    <message>
        <source>CodBar deve ter 16 posições!</source>
        <translation>The barcode must have 16 characters!</translation>
    </message>
    <message>
        <source>Código de Barras com Origem (%1) Inválida!</source>
        <translation>Barcode with invalid piece (%1)!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (%1) Inválida!</source>
        <translation>Barcode with invalid side (%1)!</translation>
    </message>
    <message>
        <source>Registro Abate(%1) Inválido!</source>
        <translation>Invalid slaughter record (%1)!</translation>
    </message>
    <message>
        <source>Etiqueta já Lida!</source>
        <translation>Label already read!</translation>
    </message>
    <message>
        <source>Registro Abate (%1) não encontrado!</source>
        <translation>Slaughter record (%1) not found!</translation>
    </message>
    <message>
        <source>Não foi gerado Quarteio para esta Etiqueta!</source>
        <translation>No quarter was made for this label!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>The carcass weighing of this label was not found!</translation>
    </message>
    <message>
        <source>Esta etiqueta pertence ao abate de &quot;%1&quot;, diferente da data de abate informada no lote &quot;%2&quot;!</source>
        <translation>This label belongs to the slaughter of &quot;%1&quot;, not the slaughter date of the lot &quot;%2&quot;!</translation>
    </message>
    <message>
        <source>Já foram lidas todas as %1 etiquetas informadas na Gancheira!</source>
        <translation>All %1 labels of the hook rack have been read!</translation>
    </message>
    <message>
        <source>Pese o Produto ou aumente a quantidade de Peças da Gancheira.</source>
        <translation>Weigh the product or raise the number of pieces on the hook rack.</translation>
    </message>
    <message>
        <source>A Etiqueta de Gancheira não Encontrada no Sistema! </source>
        <translation>Hook rack label not found in the system! </translation>
    </message>
    <message>
        <source>Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! </source>
        <translation>The hook rack label was already dismantled on %1 by user %2! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! </source>
        <translation>The Reader entry form is required to read a pallet label! </translation>
    </message>
    <message>
        <source>É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! </source>
        <translation>Set Ignore Weighing on the production order&apos;s raw material to read a pallet! </translation>
    </message>
    <message>
        <source>O(s) Produto(s) %1 não pertence à Família %2</source>
        <translation>Product(s) %1 do not belong to family %2</translation>
    </message>
    <message>
        <source>Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!</source>
        <translation>Pallet %1 was not found, check whether it was dismantled!</translation>
    </message>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>Pallet not found!</translation>
    </message>
    <message>
        <source>Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!</source>
        <translation>There are no more labels to read in this production order. Please check!</translation>
    </message>
    <message>
        <source>O Peso deve ser maior que zero!</source>
        <translation>The weight must be greater than zero!</translation>
    </message>
    <message>
        <source>O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!</source>
        <translation>The label&apos;s weight is less than the weight entered in the weighing!</translation>
    </message>
    <message>
        <source>Falha na geração da nova pesagem!</source>
        <translation>Failed to generate the new weighing!</translation>
    </message>
    <message>
        <source>A etiqueta %1 tem retorno de matéria-prima.</source>
        <translation>Label %1 has a raw-material return.</translation>
    </message>
    <message>
        <source>Estorne o retorno antes de estornar a pesagem.</source>
        <translation>Reverse the return before reversing the weighing.</translation>
    </message>
</context>
<context>
    <name>desossa::reports::RelatorioBandas</name>
    <message>
        <source>Não foi possível abrir a saída do relatório.</source>
        <translation>The report output could not be opened.</translation>
    </message>
</context>
<context>
    <name>desossa::reports::RelatorioPesagens</name>
    <message>
        <source>Kg</source>
        <translation>Kg</translation>
    </message>
    <message>
        <source>Resumo de Pesagem para Desossa - Sintético</source>
        <translation>Deboning Weighing Summary - Synthetic</translation>
    </message>
    <message>
        <source>Resumo de Pesagem para Desossa - Analítico</source>
        <translation>Deboning Weighing Summary - Analytic</translation>
    </message>
    <message>
        <source>Ordem de Produção:</source>
        <translation>Production Order:</translation>
    </message>
    <message>
        <source>Procedência:</source>
        <translation>Origin:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Plate:</translation>
    </message>
    <message>
        <source>Total Estimado:</source>
        <translation>Estimated Total:</translation>
    </message>
    <message>
        <source>N. Certificado:</source>
        <translation>Certificate No.:</translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation>Species:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Qualidade:</source>
        <translation>Quality:</translation>
    </message>
    <message>
        <source>Total do Produto: </source>
        <translation>Product Total: </translation>
    </message>
    <message>
        <source>Tara Média</source>
        <translation>Average Tare</translation>
    </message>
    <message>
        <source>Total da Espécie: </source>
        <translation>Species Total: </translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Total Produto:</source>
        <translation>Product Total:</translation>
    </message>
    <message>
        <source>Total Espécie:</source>
        <translation>Species Total:</translation>
    </message>
    <message>
        <source>Total Geral:</source>
        <translation>Grand Total:</translation>
    </message>
    <message>
        <source>Ordem de Produção</source>
        <translation>Production Order</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição do Produto</source>
        <translation>Product Description</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Peso (Kg)</source>
        <translation>Weight (Kg)</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Tara (Kg)</source>
        <translation>Tare (Kg)</translation>
    </message>
</context>
<context>
    <name>desossa::reports::Saida</name>
    <message>
        <source>Kaldo - Sistemas Corporativos</source>
        <translation>Kaldo - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório na impressora %1.</source>
        <translation>The report could not be printed on printer %1.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>Error generating the file! Please check that Office or OpenOffice is installed.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.</source>
        <translation>Microsoft Excel or OpenOffice could not be started.</translation>
    </message>
    <message>
        <source>Verifique se algum destes softwares estão instalado!</source>
        <translation>Check that one of these programs is installed!</translation>
    </message>
</context>
<context>
    <name>desossa::reports::TCF_PesagemDesossaImpressao</name>
    <message>
        <source>Impressão Pesagens Desossa</source>
        <translation>Deboning Weighings Print</translation>
    </message>
    <message>
        <source>Tipo de Impressão do Relatório</source>
        <translation>Report Print Type</translation>
    </message>
    <message>
        <source>&amp;Analítico</source>
        <translation>&amp;Analytic</translation>
    </message>
    <message>
        <source>&amp;Sintético (Resumo)</source>
        <translation>&amp;Synthetic (Summary)</translation>
    </message>
    <message>
        <source>Fazer Quebra Pela Qualidade da Carcaça</source>
        <translation>Break Down by Carcass Quality</translation>
    </message>
</context>
<context>
    <name>desossa::reports::TF_Exportar</name>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>&amp;Planilha (xlsx)</source>
        <translation>&amp;Spreadsheet (xlsx)</translation>
    </message>
    <message>
        <source>P&amp;DF</source>
        <translation>P&amp;DF</translation>
    </message>
    <message>
        <source>Arquivo:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Escolher o arquivo</source>
        <translation>Choose the file</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Planilha (*.xlsx)</source>
        <translation>Spreadsheet (*.xlsx)</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No path was given to save the file. Please check!</translation>
    </message>
    <message>
        <source>Exportação concluída!</source>
        <translation>Export finished!</translation>
    </message>
    <message>
        <source>Deseja abrir a planilha?</source>
        <translation>Do you want to open the spreadsheet?</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe.</source>
        <translation>The file given already exists.</translation>
    </message>
    <message>
        <source>Deseja sobrescrever o arquivo existente?</source>
        <translation>Do you want to overwrite the existing file?</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported successfully</translation>
    </message>
</context>
<context>
    <name>desossa::reports::TF_PesagemDesossaImpressao</name>
    <message>
        <source>Não há nada a ser impresso!!!</source>
        <translation>There is nothing to print!!!</translation>
    </message>
</context>
<context>
    <name>desossa::reports::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>desossa::reports::TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Show the report on screen</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>desossa::reports::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Inconsistencies List</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
</context>
<context>
    <name>desossa::reversals::TF_PesagemDesossaDetalheEstorno</name>
    <message>
        <source>Informe o Número da Etiqueta....</source>
        <translation>Enter the Label Number....</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Settings</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Label Details</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
</context>
<context>
    <name>desossa::reversals::TF_PesagemDesossaRetorno</name>
    <message>
        <source>Pesagem Retorno de Matéria-Prima</source>
        <translation>Raw Material Return Weighing</translation>
    </message>
    <message>
        <source>Ctrl+F2-&amp;E&amp;storno</source>
        <translation>Ctrl+F2-&amp;Re&amp;versal</translation>
    </message>
    <message>
        <source>F10-2ª Via</source>
        <translation>F10-2nd Copy</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Data Produção:</source>
        <translation>Production Date:</translation>
    </message>
    <message>
        <source>Data Validade:</source>
        <translation>Expiry Date:</translation>
    </message>
    <message>
        <source>Peso Etiqueta:</source>
        <translation>Label Weight:</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tare &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>Peças:</source>
        <translation>Pieces:</translation>
    </message>
    <message>
        <source>&lt;F6&gt;Etiqueta:</source>
        <translation>&lt;F6&gt;Label:</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Automatic Weighing</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirm</translation>
    </message>
    <message>
        <source>Aguardando Pesagem...</source>
        <translation>Waiting for Weighing...</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Weighing Disabled</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Box Number</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>Peso Retornado</source>
        <translation>Returned Weight</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-E&amp;nd Weighing</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Open Weighing</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Produto não Localizado!</source>
        <translation>Product not found!</translation>
    </message>
    <message>
        <source>É Necessário Informar o Produto!</source>
        <translation>The product is required!</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error in the Generic Weighing Routine. Error:</translation>
    </message>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>Weighing must be opened! </translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe(m) pesagem(s) para esta operação.</source>
        <translation>ATTENTION! There are no weighings for this operation.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!</source>
        <translation>User not allowed to print label second copies! Check the permissions in the employee record!</translation>
    </message>
</context>
<context>
    <name>desossa::reversals::TF_PesagemDesossaRetornoEstorno</name>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Weighing Reversal</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Entry Mode</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Última Pesagem</source>
        <translation>&lt;F2&gt; Last Weighing</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Etiqueta</source>
        <translation>&lt;F3&gt; Label</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Label Details</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Data Produção:</source>
        <translation>Production Date:</translation>
    </message>
    <message>
        <source>Data Validade:</source>
        <translation>Expiry Date:</translation>
    </message>
    <message>
        <source>Peças Etiqueta:</source>
        <translation>Label Pieces:</translation>
    </message>
    <message>
        <source>Peso Etiqueta:</source>
        <translation>Label Weight:</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !</source>
        <translation>Label number does not exist or was not read in the slaughter check !</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta não informada!</source>
        <translation>Operation not allowed! Label not given!</translation>
    </message>
    <message>
        <source>Estorno realizado com sucesso!</source>
        <translation>Reversal done successfully!</translation>
    </message>
</context>
<context>
    <name>desossa::stops::TF_ControleParadaProducao</name>
    <message>
        <source>Controle Parada Produção</source>
        <translation>Production Stop Control</translation>
    </message>
    <message>
        <source>Estação de Trabalho Parada</source>
        <translation>Work Station Stopped</translation>
    </message>
    <message>
        <source>&amp;Logoff</source>
        <translation>&amp;Logoff</translation>
    </message>
    <message>
        <source>Logoff na aplicação</source>
        <translation>Log off the application</translation>
    </message>
    <message>
        <source>&amp;Voltar</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>Parado desde</source>
        <translation>Stopped since</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Estação de Trabalho</source>
        <translation>Work Station</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Erro na inserção da Parada!</source>
        <translation>Error inserting the stop!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe Ordem de Produção Ativa.</source>
        <translation>ATTENTION! There is no active production order.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É obrigatório informar o motivo da parada!</source>
        <translation>ATTENTION! The reason for the stop is required!</translation>
    </message>
    <message>
        <source>Erro ao gravar o motivo da parada!</source>
        <translation>Error saving the reason for the stop!</translation>
    </message>
    <message>
        <source>Confirma o Logoff da Aplicação?</source>
        <translation>Confirm logging off the application?</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_ConfiguraPortaSerial</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Serial Port Settings</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Hardware (RTS/CTS)</source>
        <translation>Hardware (RTS/CTS)</translation>
    </message>
    <message>
        <source>Software (XON/XOFF)</source>
        <translation>Software (XON/XOFF)</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Velocidade</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>Informe a porta e a velocidade.</source>
        <translation>Enter the port and the baud rate.</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_DetailGrid5</name>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>(Não foi possível obter a mensagem do banco de dados: %1)</source>
        <translation>(The message could not be read from the database: %1)</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados para registrar as inconsistências.</source>
        <translation>No database connection to record the inconsistencies.</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_Mensagem</name>
    <message>
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation>&amp;Ok &lt;F5&gt;</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número válido.</source>
        <translation>&quot;%1&quot; is not a valid number.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma data válida (dd/mm/aaaa).</source>
        <translation>&quot;%1&quot; is not a valid date (dd/mm/yyyy).</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>
